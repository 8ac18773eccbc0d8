#pragma once
// A text assembled character by character without a call per character: encoders build their glyph strings
// and human texts here and hand over one QString at the end.

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace Net::Pellomar::Barcode {

class GlyphText {
public:
    GlyphText& operator+=(QChar c)
    {
        m_chars.append(c.unicode());
        return *this;
    }
    GlyphText& operator+=(char16_t c)
    {
        m_chars.append(c);
        return *this;
    }
    GlyphText& operator+=(QStringView text)
    {
        m_chars.append(reinterpret_cast<const char16_t*>(text.data()), text.size());
        return *this;
    }
    GlyphText& operator+=(const QString& text) { return *this += QStringView(text); }
    GlyphText& operator+=(QLatin1String text)
    {
        for (const char c : text)
            m_chars.append(char16_t(uchar(c)));
        return *this;
    }

    qsizetype size() const { return m_chars.size(); }
    QChar at(qsizetype i) const { return QChar(m_chars[i]); }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }
    QString toString() const { return view().toString(); }

private:
    QVarLengthArray<char16_t, 160> m_chars;
};

// The glyph string and the human text of one encoding as two strings sharing one heap block, each
// null-terminated and each copied on its first change: an encoding then costs one allocation, not two.
void assignSharedTexts(QStringView glyphs, QStringView human, QString& glyphsOut, QString& humanOut);

// The first `c` in `text` from `from` on, or -1: an inline scan for the short texts encoders read.
inline qsizetype indexOfChar(QStringView text, char16_t c, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (text[i].unicode() == c)
            return i;
    return -1;
}

// The characters of `text` within first to last, at most `limit` of them: `text` itself when it has nothing
// to leave out (the usual case, which needs no copy), else a view of them copied into `kept`.
inline QStringView keptRange(QStringView text, char16_t first, char16_t last, qsizetype limit, GlyphText& kept)
{
    bool whole = text.size() <= limit;
    for (qsizetype i = 0; whole && i < text.size(); ++i)
        whole = text[i].unicode() >= first && text[i].unicode() <= last;
    if (whole)
        return text;
    for (const QChar c : text) {
        if (kept.size() == limit)
            break;
        if (c.unicode() >= first && c.unicode() <= last)
            kept += c;
    }
    return kept.view();
}

// Appends the ASCII digits of `text`, at most `limit` of them.
inline void appendDigits(GlyphText& out, QStringView text, qsizetype limit)
{
    qsizetype taken = 0;
    for (const QChar c : text) {
        if (taken == limit)
            break;
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            out += c;
            ++taken;
        }
    }
}

// The value of a digit: 0 to 9 for "0" to "9" without a library call, what QChar says for any other character.
inline int digitOf(QChar c)
{
    const unsigned d = unsigned(c.unicode()) - unsigned(u'0');
    return d < 10 ? int(d) : c.digitValue();
}

} // namespace Net::Pellomar::Barcode
