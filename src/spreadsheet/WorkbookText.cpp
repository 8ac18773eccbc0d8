/*
 * Brings the raw UTF-8 of a workbook text into its final form and keeps such texts in one block.
 * finishStringItem() decodes the escapes first and cuts afterwards, since the limit counts decoded
 * UTF-16 units. The table stores just the end of each string, so a string starts where its
 * predecessor ends and the order of append() calls fixes the indices.
 */
#include "spreadsheet/WorkbookText.h"

namespace ApplicationSettings {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of an escape "_xHHHH_" at `at`, or -1.
int escapeAt(const std::string& text, size_t at)
{
    // An escape takes exactly seven bytes: "_x0041_" gives 0x41, while a shorter rest or a capital
    // X is no escape.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return -1;
    int unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const int value = hexValue(text[i]);
        if (value < 0)
            return -1;
        unit = unit * 16 + value;
    }
    return unit;
}

} // namespace

void finishStringItem(std::string& text)
{
    if (text.find("_x") != std::string::npos) {
        std::string decoded;
        decoded.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            const int unit = escapeAt(text, i);
            if (unit < 0) {
                decoded += text[i++];
                continue;
            }
            // Decoded output is not looked at again: "_x005F_x0041_" gives '_' and then the plain
            // "x0041_".
            i += 7;
            char32_t code = char32_t(unit);
            // A character beyond U+FFFF comes as two adjacent escapes: "_xD83D__xDE00_" gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner becomes U+FFFD, as
            // UTF-8 has no form for it.
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const int low = escapeAt(text, i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
                    i += 7;
                } else {
                    code = 0xFFFD;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                code = 0xFFFD;
            }
            appendUtf8(decoded, code);
        }
        text = std::move(decoded);
    }
    limitCellText(text);
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

void limitCellText(std::string& text)
{
    if (text.size() <= size_t(MaxCellTextLength))
        return; // even all in one-unit characters it fits
    qsizetype units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = quint8(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype width = byte >= 0xF0 ? 2 : 1;
        if (units + width > MaxCellTextLength) {
            // i is at a lead byte, so no character is halved: a two-unit one after 32,766 units is
            // dropped whole.
            text.resize(i);
            return;
        }
        units += width;
    }
}

std::string_view SharedStringTable::view(qsizetype index) const
{
    if (index < 0 || index >= m_ends.size())
        return {};
    // With the ends 3, 3, 5, string 1 is empty and string 2 takes the bytes 3 and 4.
    const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_text.constData() + begin, m_ends[index] - begin);
}

void SharedStringTable::append(std::string_view text)
{
    m_text.append(text.data(), qsizetype(text.size()));
    m_ends.append(quint32(m_text.size()));
}

QStringList SharedStringTable::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i));
    return list;
}

} // namespace ApplicationSettings
