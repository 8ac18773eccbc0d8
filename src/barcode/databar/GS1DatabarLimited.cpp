/*
 * Encoding runs in one pass through mcode, which encode merely forwards to. The GTIN's digits
 * become one number, the number is split into a left and a right character value, and each value
 * is turned into seven odd and seven even element widths. The weighted sum of all those widths
 * picks the check pattern that goes between the two characters, so both must be worked out before
 * drawing starts. The human text is the only state mcode leaves behind on the object.
 */
#include "GS1DatabarLimited.h"

namespace Net::Pellomar::Barcode {

// Indexed directly by the checksum, so the order of the entries carries meaning: moving one would
// draw a wrong check pattern for its value. The digits are element widths in drawing order; those
// of the first entry add up to 18 modules.
const std::array<QLatin1String, 89> GS1DatabarLimited::GS1DATABARLIMITEDFINDERS{
    QLatin1String("11111111113311"), QLatin1String("11111111123211"), QLatin1String("11111111133111"),
    QLatin1String("11111112113211"), QLatin1String("11111112123111"), QLatin1String("11111113113111"),
    QLatin1String("11111211113211"), QLatin1String("11111211123111"), QLatin1String("11111212113111"),
    QLatin1String("11111311113111"), QLatin1String("11121111113211"), QLatin1String("11121111123111"),
    QLatin1String("11121112113111"), QLatin1String("11121211113111"), QLatin1String("11131111113111"),
    QLatin1String("12111111113211"), QLatin1String("12111111123111"), QLatin1String("12111112113111"),
    QLatin1String("12111211113111"), QLatin1String("12121111113111"), QLatin1String("13111111113111"),
    QLatin1String("11111111212311"), QLatin1String("11111111222211"), QLatin1String("11111111232111"),
    QLatin1String("11111112212211"), QLatin1String("11111112222111"), QLatin1String("11111113212111"),
    QLatin1String("11111211212211"), QLatin1String("11111211222111"), QLatin1String("11111212212111"),
    QLatin1String("11111311212111"), QLatin1String("11121111212211"), QLatin1String("11121111222111"),
    QLatin1String("11121112212111"), QLatin1String("11121211212111"), QLatin1String("11131111212111"),
    QLatin1String("12111111212211"), QLatin1String("12111111222111"), QLatin1String("12111112212111"),
    QLatin1String("12111211212111"), QLatin1String("12121111212111"), QLatin1String("13111111212111"),
    QLatin1String("11111111311311"), QLatin1String("11111111321211"), QLatin1String("11111112311211"),
    QLatin1String("11121111311211"), QLatin1String("12111111311211"), QLatin1String("11111121112311"),
    QLatin1String("11111121122211"), QLatin1String("11111121132111"), QLatin1String("11111122112211"),
    QLatin1String("11121121112211"), QLatin1String("11121121122111"), QLatin1String("11121122112111"),
    QLatin1String("11121221112111"), QLatin1String("11131121112111"), QLatin1String("12111121112211"),
    QLatin1String("12111121122111"), QLatin1String("12121121112111"), QLatin1String("11112111112311"),
    QLatin1String("11112111122211"), QLatin1String("11112111132111"), QLatin1String("11112112112211"),
    QLatin1String("11112112122111"), QLatin1String("11112211112211"), QLatin1String("12112111112211"),
    QLatin1String("12112111122111"), QLatin1String("12112112112111"), QLatin1String("12112211112111"),
    QLatin1String("12122111112111"), QLatin1String("13112111112111"), QLatin1String("11211111112311"),
    QLatin1String("11211111122211"), QLatin1String("11211111132111"), QLatin1String("11211112112211"),
    QLatin1String("11211112122111"), QLatin1String("11211113112111"), QLatin1String("11211211112211"),
    QLatin1String("11211211122111"), QLatin1String("11221111112211"), QLatin1String("21111111122211"),
    QLatin1String("21111111132111"), QLatin1String("21111112112211"), QLatin1String("21111112122111"),
    QLatin1String("21111113112111"), QLatin1String("21111211122111"), QLatin1String("21111212112111"),
    QLatin1String("21121111122111"), QLatin1String("21111111221211"),
};

namespace {

// One more than the largest character value, 2013570, so a remainder of this division always fits
// the character set.
constexpr qint64 kLeftRightDivisor = 2013571;

} // namespace

void GS1DatabarLimited::getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const
{
    // Any other module count leaves widths as the caller passed it.
    if (modules == 26)
        DataBarCommon::getGS1widths(WIDTH26_7_1, WIDTH26_7_0, true, odd, value, widths);
}

QString GS1DatabarLimited::encode(const QString& data)
{
    return mcode(data);
}

QString GS1DatabarLimited::mcode(const QString& data)
{
    const std::array<char16_t, 14> gtin = DataBarCommon::gtinDigits(data);
    // Shown even when the value is out of range, so the label says what could not be encoded.
    humanText = DataBarCommon::shownGtin(gtin);

    // The 14th digit, the check digit, stays out of the number, so it has no influence on the
    // bars.
    qint64 value = 0;
    for (size_t i = 0; i < 13; ++i)
        value = value * 10 + (gtin[i] - u'0');
    // A first digit of 2 or more ends here: 2000000000000 is already one too many.
    if (value > kMaximumValue)
        return {};

    // Left is the quotient, right the remainder: 2013571 gives 1 and 0, and the largest permitted
    // value gives 993260 and 468539, both inside the width tables.
    const std::array<qint64, 2> characters{value / kLeftRightDivisor, value % kLeftRightDivisor};
    std::array<std::array<int, 7>, 2> odd{};
    std::array<std::array<int, 7>, 2> even{};
    int checksum = 0;
    for (size_t r = 0; r < 2; ++r) {
        // Both calls take the same character value, as its odd and even widths together make up
        // the 26 modules.
        odd[r] = dataBarSideWidths<WIDTH26_7_1, true, 7>(characters[r]);
        even[r] = dataBarSideWidths<WIDTH26_7_0, false, 7>(characters[r]);
        // Weights alternate odd and even, matching the order of the elements: j = 2 uses weights 4
        // and 5 of the character's row.
        for (size_t j = 0; j < 7; ++j)
            checksum += odd[r][j] * CHECKSUMLIMITED[r][2 * j] + even[r][j] * CHECKSUMLIMITED[r][2 * j + 1];
    }
    // Reduced to 0 to 88, the exact index range of the check pattern table.
    checksum %= 89;

    // Elements are added from left to right: two guard elements of one module, left character,
    // check pattern, right character, two more guard elements.
    DataBarPattern pattern;
    pattern.add(1);
    pattern.add(1);
    pattern.addCharacter(odd[0], even[0], false);
    pattern.add(GS1DATABARLIMITEDFINDERS[static_cast<size_t>(checksum)]);
    pattern.addCharacter(odd[1], even[1], false);
    pattern.add(1);
    pattern.add(1);
    return pattern.toString();
}

} // namespace Net::Pellomar::Barcode
