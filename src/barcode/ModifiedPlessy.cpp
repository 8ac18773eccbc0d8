#include "ModifiedPlessy.h"

#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

namespace Net::Pellomar::Barcode {

QString ModifiedPlessy::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString ModifiedPlessy::generateCheckDigit(const QString& digits)
{
    if (digits.isEmpty()) return QString();
    // The digits at odd places from the right form one number, which is doubled; the digits of the
    // product and the other digits add up to the sum.
    QString odd;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if ((digits.size() - 1 - i) % 2 == 0)
            odd += digits[i];
        else
            sum += digits[i].digitValue();
    }
    int carry = 0;
    // Doubling digit by digit from the right keeps the number exact at any length.
    for (qsizetype i = odd.size() - 1; i >= 0; --i) {
        const int doubled = odd[i].digitValue() * 2 + carry;
        sum += doubled % 10;
        carry = doubled / 10;
    }
    sum += carry;
    return QString(QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10)));
}

QString ModifiedPlessy::mcode(const QString& data, qint32 check)
{
    QString digits = filterInput(data);
    if (check == 1) {
        digits.truncate(15);
        digits += generateCheckDigit(digits);
    } else {
        digits.truncate(16);
    }
    humanText = digits;
    return QLatin1Char('{') + digits + QLatin1Char('}');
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
