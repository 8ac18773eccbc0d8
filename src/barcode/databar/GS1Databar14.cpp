#include "GS1Databar14.h"

#include <QList>

namespace Net::Pellomar::Barcode {

namespace {

constexpr qint64 kLeftRightDivisor = 4537077;
constexpr qint64 kCharacterDivisor = 1597;
constexpr qint64 kLinkage = 10000000000000; // 10^13: the linkage digit in front of the 13 GTIN digits

using Widths = std::array<int, 4>;

} // namespace

void GS1Databar14::getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const
{
    // Outside characters take the odd part by division, inside characters by remainder.
    if (modules == 16)
        DataBarCommon::getGS1widths(WIDTH16_4_1, WIDTH16_4_0, true, odd, value, widths);
    else if (modules == 15)
        DataBarCommon::getGS1widths(WIDTH15_4_1, WIDTH15_4_0, false, odd, value, widths);
}

QString GS1Databar14::encode(const QString& data, int linkageFlag)
{
    return mcode(data, linkageFlag);
}

QString GS1Databar14::mcode(const QString& data, int linkageFlag)
{
    const std::array<char16_t, 14> gtin = DataBarCommon::gtinDigits(data);
    humanText = DataBarCommon::shownGtin(gtin);

    qint64 value = 0;
    for (size_t i = 0; i < 13; ++i)
        value = value * 10 + (gtin[i] - u'0');
    if (linkageFlag == 1)
        value += kLinkage;
    const qint64 left = value / kLeftRightDivisor;
    const qint64 right = value % kLeftRightDivisor;
    const std::array<qint64, 4> characters{left / kCharacterDivisor, left % kCharacterDivisor,
                                           right / kCharacterDivisor, right % kCharacterDivisor};

    std::array<Widths, 4> odd{};
    std::array<Widths, 4> even{};
    int checksum = 0;
    for (size_t r = 0; r < 4; ++r) {
        // Characters 1 and 3 stand outside the finders (16 modules), 2 and 4 inside (15 modules).
        const DataBarCharacterWidths& widths =
            r % 2 == 0 ? dataBarCharacterWidths<WIDTH16_4_1, WIDTH16_4_0, true>(characters[r])
                       : dataBarCharacterWidths<WIDTH15_4_1, WIDTH15_4_0, false>(characters[r]);
        odd[r] = widths.odd;
        even[r] = widths.even;
        for (size_t j = 0; j < 4; ++j)
            checksum += odd[r][j] * CHECKSUM[r][2 * j] + even[r][j] * CHECKSUM[r][2 * j + 1];
    }
    checksum %= 79;
    // The finder combinations 0/8 and 8/0 are not used.
    if (checksum >= 8)
        ++checksum;
    if (checksum >= 72)
        ++checksum;
    const auto& leftFinder = GS1DATABAR14FINDERS[static_cast<size_t>(checksum / 9)];
    const auto& rightFinder = GS1DATABAR14FINDERS[static_cast<size_t>(checksum % 9)];

    DataBarPattern pattern;
    pattern.add(1);
    pattern.add(1);
    pattern.addCharacter(odd[0], even[0], false);
    pattern.add(leftFinder);
    pattern.addCharacter(odd[1], even[1], true);
    pattern.addCharacter(odd[3], even[3], false);
    for (size_t k = 5; k-- > 0;)
        pattern.add(rightFinder[k]);
    pattern.addCharacter(odd[2], even[2], true);
    pattern.add(1);
    pattern.add(1);
    return pattern.toString();
}

namespace {

// The modules of a glyph string, true for dark; nothing for characters other than width letters.
QList<bool> moduleRow(const QString& glyphString)
{
    QList<bool> modules;
    for (const QChar c : glyphString) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'I')
            modules.append(QList<bool>(u - u'A' + 1, true));
        else if (u >= u'a' && u <= u'i')
            modules.append(QList<bool>(u - u'a' + 1, false));
    }
    return modules;
}

constexpr int kStackedWidth = 50;

// The two rows of a stacked symbol: each half of the 96 modules with a guard on its open side.
bool stackedRows(const QString& glyphString, QList<bool>& top, QList<bool>& bottom)
{
    const QList<bool> modules = moduleRow(glyphString);
    if (modules.size() < 96)
        return false;
    top = modules.mid(0, 48);
    top << true << false;
    bottom = QList<bool>{true, false};
    bottom.append(modules.mid(48, 48));
    return true;
}

} // namespace

QString GS1Databar14::convertToStacked(const QString& glyphString) const
{
    QList<bool> top, bottom;
    if (!stackedRows(glyphString, top, bottom))
        return {};
    QList<bool> separator(kStackedWidth, false);
    for (int c = 4; c < kStackedWidth - 4; ++c) {
        if (top[c] && bottom[c])
            separator[c] = false;
        else if (!top[c] && !bottom[c])
            separator[c] = true;
        else
            separator[c] = !separator[c - 1];
    }
    QString result;
    for (int c = 0; c < kStackedWidth; c += 2)
        result.append(QChar(48 + 32 * top[c] + 16 * top[c + 1] + 8 * separator[c] + 4 * separator[c + 1] + 2 * bottom[c]
                            + bottom[c + 1]));
    return result;
}

namespace {

// Separator modules beside a data row: the opposite of the row, except inside [zoneFirst, zoneLast], where a
// light row module gets alternating modules (dark first after every dark row module) and a dark one light.
QList<bool> omniSeparator(const QList<bool>& row, int zoneFirst, int zoneLast)
{
    QList<bool> separator(kStackedWidth, false);
    bool alternate = true;
    for (int c = 4; c < kStackedWidth - 4; ++c) {
        if (c < zoneFirst || c > zoneLast) {
            separator[c] = !row[c];
        } else if (row[c]) {
            separator[c] = false;
            alternate = true;
        } else {
            separator[c] = alternate;
            alternate = !alternate;
        }
    }
    return separator;
}

} // namespace

QString GS1Databar14::convertToStackedOmni(const QString& glyphString) const
{
    QList<bool> top, bottom;
    if (!stackedRows(glyphString, top, bottom))
        return {};
    // Columns 19 to 31 (counted from 1) hold the top row's finder, 20 to 32 the bottom row's.
    const QList<bool> upper = omniSeparator(top, 18, 30);
    QList<bool> lower = omniSeparator(bottom, 19, 31);
    // A bottom finder reading nine dark, one light, three dark gets a fixed separator run.
    static const QList<bool> kWideFinder{true, true, true, true, true, true, true, true, true, false, true, true, true};
    if (bottom.mid(19, 13) == kWideFinder) {
        for (int c = 19; c <= 31; ++c)
            lower[c] = c == 29;
    }
    static const QString kMiddle = QStringLiteral("aaaaaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaAaaaa");
    QString result;
    for (int c = 0; c < kStackedWidth; ++c) {
        const bool middle = kMiddle[c] == QLatin1Char('A');
        result.append(QChar(48 + 16 * top[c] + 8 * upper[c] + 4 * middle + 2 * lower[c] + bottom[c]));
    }
    return result;
}

} // namespace Net::Pellomar::Barcode
