#include "ModifiedPlessy.h"

#include "barcode/GlyphText.h"

#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

namespace Net::Pellomar::Barcode {

QString ModifiedPlessy::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

namespace {

// The digits at odd places from the right form one number, which is doubled; the digits of the product and
// the other digits add up to the sum. Doubling digit by digit from the right keeps the number exact at any
// length.
QChar msiCheck(QStringView digits)
{
    int sum = 0;
    int carry = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if ((digits.size() - 1 - i) % 2 == 0) {
            const int doubled = digitOf(digits[i]) * 2 + carry;
            sum += doubled % 10;
            carry = doubled / 10;
        } else {
            sum += digitOf(digits[i]);
        }
    }
    sum += carry;
    return QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10));
}

} // namespace

QString ModifiedPlessy::generateCheckDigit(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    return QString(msiCheck(digits));
}

QString ModifiedPlessy::mcode(const QString& data, qint32 check)
{
    GlyphText glyphs;
    glyphs += u'{';
    appendDigits(glyphs, data, check == 1 ? 15 : 16);
    if (check == 1 && glyphs.size() > 1)
        glyphs += msiCheck(glyphs.view().mid(1));
    glyphs += u'}';
    return finish(glyphs.view(), glyphs.view().mid(1, glyphs.size() - 2));
}

GlyphModel::Table msiGlyphs()
{
    // Each digit is four bits, most significant first: a 0 bit is a narrow bar and a wide space, a 1 bit a
    // wide bar and a narrow space.
    GlyphModel::Table table;
    for (int d = 0; d < 10; ++d) {
        QString modules;
        for (int bit = 3; bit >= 0; --bit)
            modules += (d >> bit) & 1 ? QLatin1String("110") : QLatin1String("100");
        table.insert(static_cast<char16_t>(u'0' + d), GlyphDrawing{modules, {}});
    }
    table.insert(u'{', GlyphDrawing{QStringLiteral("110"), {}});
    table.insert(u'}', GlyphDrawing{QStringLiteral("1001"), {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
