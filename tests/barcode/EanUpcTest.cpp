// EAN-13, EAN-8, UPC-A, UPC-E and the add-ons, with the book and serial numbers of EAN-13.
#include "barcode/BarcodeFonts.h"
#include "barcode/EAN.h"
#include "barcode/EANAddOn.h"
#include "barcode/UPC.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <zint.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// A glyph the font model lacks turns into the text "missing glyph", which equals no row of
// modules, so a comparison fails with a readable value instead of dereferencing an empty optional.
// Light modules at the ends are trimmed, since the glyphs and zint may leave different margins.
QString modules(const QString& glyphs)
{
    return trimLight(barModules(BarcodeFontKind::EanUpc, glyphs).value_or(QStringLiteral("missing glyph")));
}

// Anything but a single row counts as a refusal. Its text differs from the one modules() falls
// back to, so a missing glyph and a refused symbol can't compare equal and pass.
QString zintRow(int symbology, const QString& data)
{
    const auto rows = zintModules(symbology, data.toLatin1());
    return rows.size() == 1 ? trimLight(rows.front()) : QStringLiteral("zint refused");
}

// The count is both the lower and the upper bound, which fixes the length; leading zeros are kept
// because the result is text.
QString digits(std::mt19937& random, int count)
{
    return randomText(random, u"0123456789", count, count);
}

} // namespace

// Each row holds a name, the encoder's result, the expected glyphs and the expected human-readable
// text. For 590123412345 the digits weighted 1 add up to 17 and those weighted 3 to 22, so 17 + 66
// = 83 and the check digit is 7. The leading 5 has no bars of its own: it shows in which left
// digits become letters, here 0, 1 and 4 as o, p and s. The right half runs from a for 0 to j for
// 9.
TEST(EanUpc, SpecifiedSymbols)
{
    // In the extended UPC-A row this character takes the place of the first 0 between the guards,
    // and character 209 that of the closing c. The extended forms also put a digit outside the
    // bars, counted from "!" for 0: "&" is 5, "#" is 2 and "%" is 4.
    const QChar tilde(0x017E);
    expectSymbols({
        {"EAN-13", encodeWith<EAN13>(QStringLiteral("590123412345"), 0), QStringLiteral("[9op23s-bcdefh]"),
         QStringLiteral("5901234123457")},
        {"EAN-13 extended", encodeWith<EAN13>(QStringLiteral("590123412345"), 1), QStringLiteral("&[9op23s-bcdefh]"),
         QStringLiteral("5901234123457")},
        {"EAN-13 ignores digits after the twelfth", encodeWith<EAN13>(QStringLiteral("5901-2341-2345-0-99"), 0),
         QStringLiteral("[9op23s-bcdefh]"), QStringLiteral("5901234123457")},
        {"EAN-13 fills on the left", encodeWith<EAN13>(QStringLiteral("12"), 0), QStringLiteral("[000000-aaabcd]"),
         QStringLiteral("0000000000123")},
        {"EAN-13 empty", encodeWith<EAN13>(QString(), 0), QStringLiteral("[000000-aaaaaa]"),
         QStringLiteral("0000000000000")},
        {"EAN-8", encodeWith<EAN8>(QStringLiteral("9638507")), QStringLiteral("[9638-fahe]"),
         QStringLiteral("96385074")},
        {"UPC-A", encodeWith<UPCA>(QStringLiteral("03600029145"), 0), QStringLiteral("[036000-cjbefc]"),
         QStringLiteral("036000291452")},
        {"UPC-A extended", encodeWith<UPCA>(QStringLiteral("03600029145"), 1),
         QStringLiteral("![") + tilde + QStringLiteral("36000-cjbef") + QChar(209) + QStringLiteral("]#"),
         QStringLiteral("036000291452")},
        {"UPC-E", encodeWith<UPCE>(QStringLiteral("425261"), 0), QStringLiteral("{s2tq61}"),
         QStringLiteral("04252614")},
        {"UPC-E extended", encodeWith<UPCE>(QStringLiteral("425261"), 1), QStringLiteral("!{s2tq61}%"),
         QStringLiteral("04252614")},
        {"UPC-E is written in its canonical form", encodeWith<UPCE>(QStringLiteral("120453"), 0),
         encodeWith<UPCE>(QStringLiteral("120450"), 0).glyphs, QStringLiteral("01204504")},
        {"UPC-E empty", encodeWith<UPCE>(QString(), 0), QStringLiteral("{ooo000}"), QStringLiteral("00000000")},
        {"add-on of two", encodeWith<EXT2>(QStringLiteral("34")), QStringLiteral("<r+4"), QStringLiteral("34")},
        {"add-on of five", encodeWith<EXT5>(QStringLiteral("52495")), QStringLiteral("<t+2+s+9+5"),
         QStringLiteral("52495")},
        {"add-on of five fills on the left", encodeWith<EXT5>(QStringLiteral("x7")), QStringLiteral("<o+0+o+0+7"),
         QStringLiteral("00007")},
    });
}

// UPC-E: the six digits of a zero-suppressed number, or the full eight-digit form with its number system and
// check digit; any other length keeps its first six digits.
TEST(EanUpc, UpceEntries)
{
    struct Case {
        const char* data;
        const char* human;
    };
    // The expected text is number system 0, the six digits in canonical form and the check digit.
    // So 14252614 keeps 142526, which expands to 01425200006 and gets check digit 0. A lone 3 is
    // filled to 000003, which expands to zeros throughout and is therefore written as 000000.
    const Case cases[] = {
        {"425261", "04252614"},     {"04252614", "04252614"}, // the full form
        {"0-425261-4", "04252614"}, // the full form with separators
        {"04252619", "04252614"}, // a wrong check digit is replaced
        {"0425261", "00425261"}, // seven digits: the first six
        {"14252614", "01425260"}, // number system 1 is not carried: the first six
        {"123456789", "01234565"},  {"3", "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(encodeWith<UPCE>(QString::fromLatin1(c.data), 0).human, QString::fromLatin1(c.human));
    }
}

// The last of the six digits says where the zeros were dropped. With 0 to 2 it moves behind the
// first two digits, so 425261 becomes 0 42100 00526; with 3 or 4 the zeros follow the third or
// fourth digit; from 5 up it is itself the last digit of the number.
TEST(EanUpc, UpceExpansionAndCompression)
{
    struct Case {
        const char* six;
        const char* expansion;
        const char* canonical;
    };
    // Several short forms can expand to the same number, so the way back need not return the
    // entry. 120453 gives 01200000045, which also fits the form ending in 0, and compress()
    // settles on that one: 120450.
    const Case cases[] = {
        {"425261", "04210000526", "425261"},
        {"123453", "01230000045", "123453"},
        {"123454", "01234000005", "123454"},
        {"123457", "01234500007", "123457"},
        {"120453", "01200000045", "120450"},
        {"100004", "01000000000", "100000"},
        // A short text is normalised first, never read past its end.
        {"4x5", "00000400005", "000045"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.six);
        EXPECT_EQ(UPCE::expand(QString::fromLatin1(c.six)), QString::fromLatin1(c.expansion));
        EXPECT_EQ(UPCE::compress(QString::fromLatin1(c.expansion)), QString::fromLatin1(c.canonical));
    }
    EXPECT_EQ(UPCE::expand(QString()), QStringLiteral("00000000000"));
    // The text is filled on the left to eleven digits, 00000000045, before it is compressed. The
    // three digits 045 are kept and the closing 0 selects the first form.
    EXPECT_EQ(UPCE::compress(QStringLiteral("45")), QStringLiteral("000450"));
    // The 9 stands in a place of weight 3: 27, of which the last digit is 7.
    EXPECT_EQ(EXT5::checksum(QStringLiteral("9")), 7);
}

// libzint computes its own check digits, so equal modules also confirm ours.
TEST(EanUpc, ModulesEqualZint)
{
    std::mt19937 random(13);
    // Collects the glyphs confirmed by a match over the whole test, so that the last expectation
    // can ask for those still without one. Fewer random rounds could leave some glyph unconfirmed
    // and fail there.
    ProvenGlyphs proven(BarcodeFontKind::EanUpc);
    const auto expectZint = [&](const QString& glyphs, int symbology, const QString& data) {
        EXPECT_TRUE(proven.matches(glyphs, modules(glyphs), zintRow(symbology, data))) << data.toStdString();
    };
    // UPC-A with every first digit and every check digit, for the long-barred glyphs of both.
    for (int first = 0; first < 10; ++first) {
        for (int last = 0; last < 10; ++last) {
            const QString eleven = QStringLiteral("%1123456789%2").arg(first).arg(last);
            expectZint(encodeWith<UPCA>(eleven, 1).glyphs, BARCODE_UPCA, eleven);
        }
    }
    for (int n = 0; n < 120; ++n) {
        const qint32 extended = n % 2;
        const QString twelve = digits(random, 12);
        // BARCODE_EANX chooses the symbol by the length of its data: 12 digits make an EAN-13, 7
        // an EAN-8, and 2 or 5 an add-on alone.
        expectZint(encodeWith<EAN13>(twelve, extended).glyphs, BARCODE_EANX, twelve);
        const QString seven = digits(random, 7);
        expectZint(encodeWith<EAN8>(seven).glyphs, BARCODE_EANX, seven);
        const QString eleven = digits(random, 11);
        expectZint(encodeWith<UPCA>(eleven, extended).glyphs, BARCODE_UPCA, eleven);

        const EncodedSymbol upce = encodeWith<UPCE>(digits(random, 6), extended);
        // zint gets the number system and six digits from the human text, not the random entry,
        // because our encoder may have rewritten them. For 120453 it must be given 0120450, or the
        // two would draw different bars for the same number.
        expectZint(upce.glyphs, BARCODE_UPCE, upce.human.left(7));

        const QString two = digits(random, 2);
        const QString five = digits(random, 5);
        expectZint(encodeWith<EXT2>(two).glyphs, BARCODE_EANX, two);
        expectZint(encodeWith<EXT5>(five).glyphs, BARCODE_EANX, five);

        // With the add-on: the main symbol, a light gap, the add-on.
        const QString main = modules(encodeWith<EAN13>(twelve, 0).glyphs);
        const QString addOn = modules(n % 3 ? encodeWith<EXT5>(five).glyphs : encodeWith<EXT2>(two).glyphs);
        const QString combined = zintRow(BARCODE_EANX, twelve + QLatin1Char('+') + (n % 3 ? five : two));
        // Strictly greater, so at least one module is left for the gap; it also keeps the length
        // passed to mid() below from being negative.
        ASSERT_GT(combined.size(), main.size() + addOn.size());
        EXPECT_TRUE(combined.startsWith(main));
        EXPECT_TRUE(combined.endsWith(addOn));
        // The width of the gap is left open; it only has to be free of dark modules.
        EXPECT_EQ(combined.mid(main.size(), combined.size() - main.size() - addOn.size()).count(QLatin1Char('1')), 0);
    }
    EXPECT_EQ(proven.unproven(), QString());
}

// The extended forms draw the first and check digits of UPC-A with long bars, as they do the guards.
TEST(EanUpc, GuardBarsReachIntoTheText)
{
    // The expanded row is not trimmed and has more than two values: 3 marks a module of a long
    // bar, 1 one of ordinary height and 0 a light one.
    const QString upca =
        *GlyphModel::of(BarcodeFontKind::EanUpc).expand(encodeWith<UPCA>(QStringLiteral("03600029145"), 1).glyphs);
    // With long bars counted as ordinary ones this is the plain 95-module symbol, against which
    // the long bars are compared by position.
    const QString bars = trimLight(QString(upca).replace(QLatin1Char('3'), QLatin1Char('1')));
    // Left guard and first digit, centre guard, check digit and right guard.
    QString longBars = upca;
    for (QChar& m : longBars)
        m = m == QLatin1Char('3') ? QLatin1Char('1') : QLatin1Char('0');
    // The left guard is itself long, so the first 3 is also the first dark module. Cutting there
    // gives both rows the same origin, which the fixed offsets below rely on.
    longBars = longBars.mid(upca.indexOf(QLatin1Char('3')), bars.size());
    // Three guard modules and seven of the first digit. The next 35 are five digits of ordinary
    // height, then come the five of the centre guard at 45; the last ten mirror the first.
    EXPECT_EQ(longBars.left(10), bars.left(10));
    EXPECT_EQ(longBars.mid(10, 35).count(QLatin1Char('1')), 0);
    EXPECT_EQ(longBars.mid(45, 5), bars.mid(45, 5));
    EXPECT_EQ(longBars.right(10), bars.right(10));
}

// The human-readable families print the glyphs' texts: an extended glyph string shows every digit of the
// number, the first and check digits outside the bars included.
TEST(EanUpc, GlyphsPrintTheHumanText)
{
    std::mt19937 random(31);
    for (int n = 0; n < 20; ++n) {
        // EAN-13, UPC-A and UPC-E need the extended form here, because only that one carries
        // glyphs for the digits outside the bars. EAN-8 and the add-ons have no such digits and no
        // extended form.
        const EncodedSymbol symbols[] = {
            encodeWith<EAN13>(digits(random, 12), 1), encodeWith<UPCA>(digits(random, 11), 1),
            encodeWith<UPCE>(digits(random, 6), 1),   encodeWith<EAN8>(digits(random, 7)),
            encodeWith<EXT2>(digits(random, 2)),      encodeWith<EXT5>(digits(random, 5))};
        for (const EncodedSymbol& e : symbols) {
            EXPECT_EQ(printedText(BarcodeFontKind::EanUpc, e.glyphs), e.human) << e.glyphs.toStdString();
        }
    }
}

TEST(EanUpc, ZbarReadsSymbolsBack)
{
    std::mt19937 random(130);
    // Takes the modules untrimmed, unlike modules() above, so light ones that belong to the glyphs
    // reach the reader. The optional is dereferenced unchecked, which requires that every glyph
    // exists.
    const auto decode = [](const QString& glyphs) {
        return zbarDecodeOne(renderModuleRow(*barModules(BarcodeFontKind::EanUpc, glyphs), 2, 80, 14));
    };
    // Light modules between main symbol and add-on; the two glyph strings are expanded separately
    // and joined around it.
    const QString gap(9, QLatin1Char('0'));
    // An EAN-13 that starts with 0 is a UPC-A, and zbar reports it as one.
    const auto read = [](const QString& ean13) {
        // Dropping the 0 leaves the twelve digits of the UPC-A, check digit included, as the same
        // weights then apply to the same digits.
        return (ean13.startsWith(QLatin1Char('0')) ? ean13.mid(1) : ean13).toLatin1();
    };
    for (int n = 0; n < 40; ++n) {
        const qint32 extended = n % 2;
        const EncodedSymbol ean13 = encodeWith<EAN13>(digits(random, 12), extended);
        EXPECT_EQ(decode(ean13.glyphs), read(ean13.human));
        const EncodedSymbol ean8 = encodeWith<EAN8>(digits(random, 7));
        EXPECT_EQ(decode(ean8.glyphs), ean8.human.toLatin1());
        const EncodedSymbol upca = encodeWith<UPCA>(digits(random, 11), extended);
        EXPECT_EQ(decode(upca.glyphs), upca.human.toLatin1());
        const EncodedSymbol upce = encodeWith<UPCE>(digits(random, 6), extended);
        EXPECT_EQ(decode(upce.glyphs), upce.human.toLatin1());

        const EncodedSymbol addOn = n % 2 ? encodeWith<EXT5>(digits(random, 5)) : encodeWith<EXT2>(digits(random, 2));
        const QString withAddOn = *barModules(BarcodeFontKind::EanUpc, ean13.glyphs) + gap
                                  + *barModules(BarcodeFontKind::EanUpc, addOn.glyphs);
        // zbar returns the add-on's digits directly behind the main number with no separator, and
        // the leading 0 is dropped here as well.
        EXPECT_EQ(zbarDecodeOne(renderModuleRow(withAddOn, 2, 80, 14)), read(ean13.human) + addOn.human.toLatin1());
    }
}

TEST(EanUpc, BookAndSerialNumbers)
{
    struct Case {
        const char* data;
        const char* isbn;
        const char* isbn13;
        const char* issn;
    };
    // An ISBN-10 drops 978 and the old check digit and computes its own modulo 11. For 030640615
    // with weights 10 down to 2 the sum is 130, remainder 9, so the digit is 2. The second row has
    // only twelve digits and separators, yet must give the same texts.
    const Case cases[] = {
        {"9780306406157", "ISBN 0306406152", "ISBN 9780306406157", ""},
        {"978-0-306-40615", "ISBN 0306406152", "ISBN 9780306406157", ""},
        {"9791034304448", "", "ISBN 9791034304448", ""}, // 979 has no ISBN-10
        {"977123456700", "", "", "ISSN 1234567"},
        {"5901234123457", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const QString data = QString::fromLatin1(c.data);
        EXPECT_EQ(EAN13::GetISBN(data), QString::fromLatin1(c.isbn));
        EXPECT_EQ(EAN13::GetISBN13(data), QString::fromLatin1(c.isbn13));
        // Twelve characters are "ISSN " and the seven digits taken from the number; the check
        // digit behind them is compared separately below.
        EXPECT_EQ(EAN13::GetISSN(data).left(12), QString::fromLatin1(c.issn));
    }
    // Weights 8 down to 2 over 1234567 give 112, remainder 2 modulo 11, hence the check digit 9.
    EXPECT_EQ(EAN13::GetISSN(QStringLiteral("977123456700")), QStringLiteral("ISSN 12345679"));
}

// python-stdnum derives the same texts from the same numbers.
TEST(EanUpc, BookAndSerialNumbersAgreeWithStdnum)
{
    QProcess oracle;
    oracle.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/barcode/book_numbers.py"), QStringLiteral("7"),
                  QStringLiteral("600")});
    // Also false when the interpreter can't be started, so the test fails here rather than on
    // empty output.
    ASSERT_TRUE(oracle.waitForFinished(60000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromLatin1(oracle.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The loop below would pass on short or empty output, so the count is asserted first.
    ASSERT_EQ(lines.size(), 600);
    // The script writes "-" where a number has no such text, for which our functions return an
    // empty string.
    const auto expected = [](const QString& prefix, const QString& field) {
        return field == QLatin1String("-") ? QString() : prefix + field;
    };
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        // The check digit is cut off and computed again, so the first field confirms the EAN-13
        // check digit too.
        EXPECT_EQ(encodeWith<EAN13>(f[0].left(12), 0).human, f[0]);
        EXPECT_EQ(EAN13::GetISBN(f[0]), expected(QStringLiteral("ISBN "), f[1]));
        EXPECT_EQ(EAN13::GetISBN13(f[0]), expected(QStringLiteral("ISBN "), f[2]));
        EXPECT_EQ(EAN13::GetISSN(f[0]), expected(QStringLiteral("ISSN "), f[3]));
    }
}

TEST(EanUpc, FrontDerivesTheBookTextForEan13Only)
{
    using Standards = BarcodeFonts::EANStandardsEnum;
    // A new front for each call, so no setting carries over. The text set beforehand separates two
    // outcomes: an encode() that leaves it alone keeps "untouched", while one that derives nothing
    // overwrites it with an empty string, as for an ISSN from a 978 number.
    const auto eanText = [](BarcodeFonts::BarcodeEnum type, Standards standard) {
        BarcodeFonts front;
        front.set_BarcodeType(type);
        front.set_Data(QStringLiteral("9780306406157"));
        front.set_EANStandards(standard);
        front.set_EANText(QStringLiteral("untouched"));
        front.encode();
        return front.get_EANText();
    };
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::EAN13, Standards::ISBN), QStringLiteral("ISBN 0306406152"));
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::EAN13, Standards::ISBN13), QStringLiteral("ISBN 9780306406157"));
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::EAN13, Standards::ISSN), QString());
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::EAN13, Standards::None), QStringLiteral("untouched"));
    // The same digits with another symbology keep the caller's text, even though a book standard
    // is selected.
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::UPCA, Standards::ISBN), QStringLiteral("untouched"));
    EXPECT_EQ(eanText(BarcodeFonts::BarcodeEnum::Code128Auto, Standards::ISBN13), QStringLiteral("untouched"));
}
