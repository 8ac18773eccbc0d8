#pragma once
// The workbook file that documents carry. It is held as the file's bytes; its base64 text, which documents
// store, is made only when asked for, so that a workbook costs its size once, not four times over.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace ApplicationSettings {

class StoredWorkbook {
public:
    StoredWorkbook() = default;

    // Takes the base64 text a document stored (line breaks and blanks allowed). A text that is not base64
    // is kept as it came, so that it is stored again unchanged; it opens as no workbook.
    StoredWorkbook& operator=(const QString& base64);
    void setBytes(QByteArray bytes);
    void clear();

    bool isEmpty() const { return m_bytes.isEmpty() && m_undecodable.isEmpty(); }
    // The file's bytes; empty when nothing is held or the stored text was not base64.
    const QByteArray& bytes() const { return m_bytes; }
    // The text documents store: the base64 of the bytes.
    QString toBase64() const;
    operator QString() const { return toBase64(); }

    friend bool operator==(const StoredWorkbook& stored, const QString& base64) { return stored.toBase64() == base64; }

private:
    QByteArray m_bytes;
    QString m_undecodable;
};

// Decodes base64 text as documents store it (blanks and line breaks between the characters allowed).
std::optional<QByteArray> decodeStoredBase64(QStringView base64);

} // namespace ApplicationSettings
