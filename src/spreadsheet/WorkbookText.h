#pragma once
// The texts of a workbook, held as UTF-8 the way the parts store them and made into QString only when one
// is looked up, and the shared-string table built from them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace ApplicationSettings {

// The longest text of one cell, in UTF-16 units, as spreadsheet programs limit a cell; longer texts are cut.
inline constexpr qsizetype MaxCellTextLength = 32'767;
// Raw bytes read of any one text before it is cut: room for the longest text written wholly in escapes.
inline constexpr size_t MaxRawTextBytes = size_t(MaxCellTextLength) * 8;

// Finishes a string item's text: decodes the "_xHHHH_" escapes of the Office Open XML string type (a UTF-16
// unit each; "_x005F_" is a literal underscore) and cuts the text to MaxCellTextLength units.
void finishStringItem(std::string& text);
// Cuts a text to MaxCellTextLength UTF-16 units, at a character boundary.
void limitCellText(std::string& text);

// Appends one code point in UTF-8.
void appendUtf8(std::string& out, char32_t code);

inline QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The shared strings of a workbook by index, in one block of UTF-8. Copies share the block.
class SharedStringTable {
public:
    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    std::string_view view(qsizetype index) const;
    QString at(qsizetype index) const { return textOf(view(index)); }
    // Bytes of text held.
    qsizetype textBytes() const { return m_text.size(); }

    void append(std::string_view text);
    void squeeze()
    {
        m_text.squeeze();
        m_ends.squeeze();
    }
    QStringList toStringList() const;

    friend bool operator==(const SharedStringTable& table, const QStringList& list)
    {
        return table.toStringList() == list;
    }

private:
    QByteArray m_text;
    QList<quint32> m_ends; // end of each string in m_text
};

} // namespace ApplicationSettings
