// Our DataBar symbols against libzint's, module for module: random GTINs for the fixed-length variants and
// random element strings for Expanded. This is what proves the tables of the standard we carry.
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"
#include "barcode/databar/GS1DatabarLimited.h"

#include "support/BarcodeOracles.h"
#include "support/DataBarTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

QString randomDigits(std::mt19937& random, int count, const char* first = "0123456789")
{
    const std::string firstSet(first);
    QString digits;
    for (int i = 0; i < count; ++i) {
        const std::string& set = i == 0 ? firstSet : std::string("0123456789");
        digits.append(QLatin1Char(set[std::uniform_int_distribution<size_t>(0, set.size() - 1)(random)]));
    }
    return digits;
}

QString randomFrom(std::mt19937& random, const QString& set, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(set[std::uniform_int_distribution<qsizetype>(0, set.size() - 1)(random)]);
    return text;
}

int randomInt(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

QString zeroFilled(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString zintRow(int symbology, const QByteArray& data, const ZintOptions& options = {})
{
    QString error;
    const auto rows = zintModules(symbology, data, options, &error);
    EXPECT_EQ(rows.size(), 1u) << data.toStdString() << ": " << error.toStdString();
    return rows.empty() ? QString() : rows.front();
}

// Expanded input for zint: GS1 mode, without its own checks of AI data (random data breaks them).
ZintOptions zintGs1()
{
    ZintOptions options;
    options.inputMode = GS1_MODE | GS1NOCHECK_MODE;
    return options;
}

} // namespace

TEST(DataBarZint, OmnidirectionalAndTruncatedMatchOverRandomGtins)
{
    std::mt19937 random(2024);
    for (int i = 0; i < 2000; ++i) {
        // zint wants the 13 digits; it computes the check digit itself.
        const QString digits = randomDigits(random, 13, i % 2 ? "0123456789" : "0");
        GS1Databar14 encoder;
        const QString modules = dataBarModules(encoder.mcode(digits, 0));
        ASSERT_EQ(modules, zintRow(BARCODE_DBAR_OMN, digits.toLatin1())) << digits.toStdString();
    }
}

TEST(DataBarZint, LimitedMatchesOverRandomGtins)
{
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const QString digits = randomDigits(random, 13, "01");
        GS1DatabarLimited encoder;
        const QString modules = dataBarModules(encoder.mcode(digits));
        ASSERT_EQ(modules.size(), 74) << digits.toStdString();
        // zint adds the light modules the symbol needs after its right guard.
        const QString reference = zintRow(BARCODE_DBAR_LTD, digits.toLatin1());
        ASSERT_EQ(modules, reference.left(74)) << digits.toStdString();
        ASSERT_EQ(reference.mid(74), QString(reference.size() - 74, QLatin1Char('0')));
    }
}

TEST(DataBarZint, ExpandedMatchesOverRandomElementStrings)
{
    // Fixed- and variable-length AIs, so that FNC1 separators come and go between them.
    const QStringList ais = {"00",   "02",   "10",  "11", "13", "15",   "17",   "20",   "21",   "22",  "23",
                             "240",  "241",  "250", "30", "37", "400",  "410",  "420",  "421",  "422", "7003",
                             "8004", "8020", "90",  "91", "99", "3103", "3202", "3922", "3932", "235"};
    const QString digits = QStringLiteral("0123456789");
    const QString alphanumeric = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./");
    // Lower case and signs need ISO/IEC 646 encodation; the digits and capitals among them test its latches.
    const QString iso646 = QStringLiteral("abcxyz0123456789ABCXYZ!\"%&'{}*+,-./:;<=>?_ ");
    std::mt19937 random(11);
    int lengths[23] = {};
    for (int i = 0; i < 5000; ++i) {
        QString element;
        const int count = randomInt(random, 1, 4);
        const bool gtinFirst = randomInt(random, 0, 1) == 1;
        if (gtinFirst)
            element = QStringLiteral("(01)") + randomDigits(random, 14, "09");
        for (int k = 0; k < count; ++k) {
            QString ai = ais[randomInt(random, 0, static_cast<int>(ais.size()) - 1)];
            // (01) with only a weight, or with a price and more, takes the general method here where zint
            // picks another (equally valid) compressed one.
            while (gtinFirst
                   && ((count == 1 && ai.startsWith(QLatin1String("3")) && !ai.startsWith(QLatin1String("39")))
                       || (k == 0 && count > 1 && ai.startsWith(QLatin1String("39")))))
                ai = ais[randomInt(random, 0, static_cast<int>(ais.size()) - 1)];
            // Prices are digits, at least a currency code and one more.
            const bool price = ai.startsWith(QLatin1String("39"));
            const int length = randomInt(random, price ? 4 : 0, 14);
            const int kind = price ? 0 : randomInt(random, 0, 3);
            element += QLatin1Char('(') + ai + QLatin1Char(')')
                       + randomFrom(random,
                                    kind == 0   ? digits
                                    : kind == 3 ? iso646
                                                : alphanumeric,
                                    length);
        }
        GS1DatabarExpanded encoder;
        const QString glyphs = encoder.encode(element, 0);
        QString zintError;
        const auto reference = zintModules(BARCODE_DBAR_EXP, zintElementString(element), zintGs1(), &zintError);
        if (reference.empty()) {
            // Only length can make zint refuse these; then we refuse too.
            ASSERT_TRUE(glyphs.isEmpty()) << element.toStdString() << ": " << zintError.toStdString();
            EXPECT_EQ(encoder.getError(), QStringLiteral("There are too many characters in the data to be encoded."));
            continue;
        }
        ASSERT_EQ(dataBarModules(glyphs), reference.front()) << element.toStdString();
        ++lengths[encoder.numSegments()];
    }
    // Every symbol length from 4 to 22 symbol characters, and so every finder sequence, was compared.
    for (int segments = 4; segments <= 22; ++segments)
        EXPECT_GT(lengths[segments], 0) << segments;
}

TEST(DataBarZint, ExpandedCompressedMethodsMatch)
{
    std::mt19937 random(5);
    const QString dateAIs[] = {"11", "13", "15", "17"};
    for (int i = 0; i < 3000; ++i) {
        // Mostly GTINs that start with 9; the others take the general method in both encoders.
        const QString gtin = QStringLiteral("(01)") + randomDigits(random, 14, "99999990");
        const QString date = zeroFilled(randomInt(random, 0, 99), 2) + zeroFilled(randomInt(random, 1, 12), 2)
                             + zeroFilled(randomInt(random, 0, 31), 2);
        QString element;
        switch (i % 6) {
        case 0: element = gtin + "(3103)" + zeroFilled(randomInt(random, 0, 32767), 6); break;
        case 1: element = gtin + "(3202)" + zeroFilled(randomInt(random, 0, 9999), 6); break;
        case 2: element = gtin + "(3203)" + zeroFilled(randomInt(random, 0, 22767), 6); break;
        case 3:
            element = gtin + "(3" + QString::number(randomInt(random, 1, 2)) + "0"
                      + QString::number(randomInt(random, 0, 9)) + ")" + zeroFilled(randomInt(random, 0, 999999), 6)
                      + "(" + dateAIs[randomInt(random, 0, 3)] + ")" + date;
            break;
        case 4:
            element = gtin + "(392" + QString::number(randomInt(random, 0, 3)) + ")"
                      + randomDigits(random, randomInt(random, 1, 15));
            break;
        default:
            element = gtin + "(393" + QString::number(randomInt(random, 0, 3)) + ")978"
                      + randomDigits(random, randomInt(random, 1, 15));
            break;
        }
        GS1DatabarExpanded encoder;
        const QString glyphs = encoder.encode(element, 0);
        const auto reference = zintModules(BARCODE_DBAR_EXP, zintElementString(element), zintGs1());
        ASSERT_EQ(reference.size(), 1u) << element.toStdString();
        ASSERT_EQ(dataBarModules(glyphs), reference.front()) << element.toStdString();
    }
}

TEST(DataBarZint, StackedConvertersMatchZintRows)
{
    // Each result character packs the dark modules of one column pair (stacked) or one column (omni).
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        const QString digits = randomDigits(random, 13);
        GS1Databar14 encoder;
        const QString glyphs = encoder.mcode(digits, 0);

        const auto stacked = zintModules(BARCODE_DBAR_STK, digits.toLatin1());
        ASSERT_EQ(stacked.size(), 3u);
        const QString columns = encoder.convertToStacked(glyphs);
        ASSERT_EQ(columns.size(), 25);
        std::array<QString, 3> rows;
        for (int row = 0; row < 3; ++row) {
            for (const QChar c : columns) {
                const int bits = c.unicode() - 48;
                rows[static_cast<size_t>(row)] += QLatin1Char(bits >> (5 - 2 * row) & 1 ? '1' : '0');
                rows[static_cast<size_t>(row)] += QLatin1Char(bits >> (4 - 2 * row) & 1 ? '1' : '0');
            }
        }
        ASSERT_EQ(rows[0], stacked[0]) << digits.toStdString();
        ASSERT_EQ(rows[2], stacked[2]) << digits.toStdString();
        // Under modules that agree the separator is their opposite; where they differ it alternates, and zint
        // starts that alternation differently in the first separator column, so only the former is compared.
        for (int c = 0; c < 50; ++c) {
            if (c < 4 || c >= 46 || rows[0][c] == rows[2][c]) {
                ASSERT_EQ(rows[1][c], stacked[1][c]) << digits.toStdString() << " column " << c;
            }
        }

        const auto omni = zintModules(BARCODE_DBAR_OMNSTK, digits.toLatin1());
        ASSERT_EQ(omni.size(), 5u);
        const QString omniColumns = encoder.convertToStackedOmni(glyphs);
        ASSERT_EQ(omniColumns.size(), 50);
        for (int row = 0; row < 5; ++row) {
            QString modules;
            for (const QChar c : omniColumns)
                modules += QLatin1Char((c.unicode() - 48) >> (4 - row) & 1 ? '1' : '0');
            ASSERT_EQ(modules, omni[static_cast<size_t>(row)]) << digits.toStdString() << " row " << row;
        }
    }
}
