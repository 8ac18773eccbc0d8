#pragma once
// The stream a picture holder keeps for picture text that is not Base64: the reader could not take bytes
// from it, so a save writes the text back as it was read, and the stream reads what a lenient decoding of it
// gives (for an export).

#include <QBuffer>
#include <QString>

namespace Rad::Iviru::XCanvas {

class KeptPictureText : public QBuffer {
public:
    // Open for reading.
    explicit KeptPictureText(QString text);

    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

} // namespace Rad::Iviru::XCanvas
