#pragma once
// A device that keeps nothing of what is written into it but its size: the bytes and the XML elements (start
// tags), so that a document can be measured as the writer would save it without holding the file.

#include <QIODevice>

namespace Rad::Iviru::XCanvas {

class MeasuringDevice : public QIODevice {
public:
    // Open for writing.
    MeasuringDevice();

    qint64 Bytes() const { return m_bytes; }
    qint64 Elements() const { return m_elements; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    qint64 m_bytes = 0;
    qint64 m_elements = 0;
    bool m_afterLess = false; // the last byte was '<', whose tag the next byte tells
};

} // namespace Rad::Iviru::XCanvas
