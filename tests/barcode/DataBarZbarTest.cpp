// A real decoder reads the DataBar symbols we draw back to the element strings they carry.
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"

#include "support/BarcodeOracles.h"
#include "support/DataBarTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

std::optional<QByteArray> decode(const QString& glyphString)
{
    return zbarDecodeOne(renderModuleRow(dataBarModules(glyphString)));
}

QString pick(std::mt19937& random, const QString& set, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(set[std::uniform_int_distribution<qsizetype>(0, set.size() - 1)(random)]);
    return text;
}

// GS1's element strings of predefined length, by the first two digits of their AI: the next AI follows
// without a separator.
bool predefinedLength(const QString& ai)
{
    static const QStringList kLeads = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16", "17",
                                       "18", "19", "20", "23", "31", "32", "33", "34", "35", "36", "41"};
    return kLeads.contains(ai.left(2));
}

} // namespace

TEST(DataBarZbar, OmnidirectionalReadsBackAsTheGtinShown)
{
    std::mt19937 random(17);
    for (int i = 0; i < 200; ++i) {
        // Also 14 digits with whatever check digit was typed: the reader computes its own, as the text shows.
        const QString data = pick(random, QStringLiteral("0123456789"), 13 + i % 2);
        GS1Databar14 encoder;
        const QString glyphs = encoder.mcode(data, 0);
        const QString shown = encoder.getHumanText();
        ASSERT_EQ(decode(glyphs), shown.mid(1, 2).toLatin1() + shown.mid(4).toLatin1()) << data.toStdString();
    }
}

TEST(DataBarZbar, ExpandedReadsBackAsTheElementStrings)
{
    const QStringList ais = {"10",  "11",  "17",   "21", "22", "240",  "30",   "37",
                             "400", "420", "7003", "90", "91", "3103", "3202", "3922"};
    const QString alphanumeric = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./");
    // This decoder stays in alphanumeric or ISO/IEC 646 encodation after a FNC1 there, where the standard
    // (and libzint, which our bits equal) return to numeric encodation. So only the last element string holds
    // letters and signs; those before it are numeric, and every FNC1 falls in numeric encodation.
    const QString digits = QStringLiteral("0123456789");
    const QString iso646 = QStringLiteral("abcxyzABC0123456789!\"%&'{}*+,-./:;<=>?_ ");
    std::mt19937 random(23);
    for (int i = 0; i < 300; ++i) {
        QString element;
        QByteArray expected;
        if (i % 3 == 0) {
            const QString gtin = pick(random, QStringLiteral("0123456789"), 13);
            element = QStringLiteral("(01)") + gtin + QLatin1Char('0');
            GS1Databar14 check;
            check.mcode(gtin, 0);
            expected = "01" + check.getHumanText().mid(4).toLatin1();
        }
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        for (int k = 0; k < count; ++k) {
            const QString ai = ais[std::uniform_int_distribution<qsizetype>(0, ais.size() - 1)(random)];
            const bool last = k == count - 1;
            const QString data = pick(random,
                                      !last   ? digits
                                      : i % 2 ? iso646
                                              : alphanumeric,
                                      std::uniform_int_distribution<int>(1, 12)(random));
            element += QLatin1Char('(') + ai + QLatin1Char(')') + data;
            QString readBack = ai + data;
            readBack.replace(QLatin1Char('{'), QLatin1Char('(')).replace(QLatin1Char('}'), QLatin1Char(')'));
            expected += readBack.toLatin1();
            if (!last && !predefinedLength(ai))
                expected += '\x1d';
        }
        GS1DatabarExpanded encoder;
        const QString glyphs = encoder.encode(element, 0);
        if (glyphs.isEmpty()) {
            // Only too much data is refused here.
            ASSERT_EQ(encoder.getError(), QStringLiteral("There are too many characters in the data to be encoded."))
                << element.toStdString();
            continue;
        }
        ASSERT_EQ(decode(glyphs), expected) << element.toStdString();
    }
}
