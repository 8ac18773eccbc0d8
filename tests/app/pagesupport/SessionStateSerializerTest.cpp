/*
 * Checks how dictionaries become session state XML and come back, and which input each side turns
 * down. Most tests send a dictionary through roundTrip, which writes and reads with one list of
 * extra types. The depth tests work on each side separately: nested builds dictionaries for the
 * writer, while nestedXml builds text for the reader. Refusals are expected as SessionStateError,
 * and the tests share no state.
 */
#include "app/pagesupport/SessionStateSerializer.h"

#include "support/QtPrinters.h"

#include <QPointF>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Net::Brisvane::Common;

namespace {

// Both calls get the same list because either side throws on a type its own list lacks. An
// exception from the writer or the reader passes straight to the calling test.
ObjectDictionary roundTrip(const ObjectDictionary& dictionary, const std::vector<QMetaType>& known = {})
{
    return SessionStateSerializer::Read(SessionStateSerializer::Write(dictionary, known), known);
}

} // namespace

TEST(SessionStateSerializer, EveryKindOfValueComesBackAsItWas)
{
    // A high surrogate followed by "x" instead of a low surrogate is not valid UTF-16. A plain
    // conversion to UTF-8 would replace it, so the text would come back changed.
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    // Several of these cannot survive as plain element text. An XML parser turns an unescaped
    // "\r\n" or lone "\r" into "\n", and XML 1.0 allows neither U+0001 nor U+FFFE in a document,
    // even as a character reference.
    const QVector<QString> texts{
        QStringLiteral(""),
        QStringLiteral("plain text"),
        QStringLiteral("  blanks round  "),
        QStringLiteral("   "),
        QStringLiteral("\n\t"),
        QStringLiteral("line\r\nends\r"),
        QStringLiteral("<&>\"'"),
        QStringLiteral("control\x01\x1f"),
        QStringLiteral("emoji 😀 and ü"),
        loneSurrogate,
        QString(QChar(0xFFFE)),
    };
    const ObjectDictionary dictionary = MakeObjectDictionary();
    for (int i = 0; i < texts.size(); ++i)
        dictionary->insert(QStringLiteral("text %1").arg(i), texts[i]);
    // Keys are texts as well.
    dictionary->insert(QStringLiteral("  "), 1);
    // Joins the two hard cases, a carriage return and a lone surrogate, in a key, so keys need the
    // same care as values.
    dictionary->insert(QStringLiteral("key\r\n") + loneSurrogate, 2);
    dictionary->insert(QStringLiteral(""), QStringLiteral("empty key"));
    // An invalid QVariant has to come back invalid; an empty text in its place would fail the type
    // comparison below.
    dictionary->insert(QStringLiteral("null"), QVariant());
    dictionary->insert(QStringLiteral("true"), true);
    dictionary->insert(QStringLiteral("false"), false);
    dictionary->insert(QStringLiteral("int min"), std::numeric_limits<int>::min());
    // 9223372036854775807 has no exact double, so a long value that passed through a double on its
    // way would come back changed.
    dictionary->insert(QStringLiteral("long max"), std::numeric_limits<qlonglong>::max());
    dictionary->insert(QStringLiteral("long min"), std::numeric_limits<qlonglong>::min());
    // 0.1 has no exact binary form. It takes up to 17 significant digits to read any double back
    // as the same number; fewer could give a neighbour.
    dictionary->insert(QStringLiteral("tenth"), 0.1);
    // The smallest positive double, about 4.9e-324, turns into 0 if subnormal numbers are lost on
    // the way.
    dictionary->insert(QStringLiteral("tiny"), std::numeric_limits<double>::denorm_min());
    dictionary->insert(QStringLiteral("huge"), -std::numeric_limits<double>::max());
    dictionary->insert(QStringLiteral("infinite"), std::numeric_limits<double>::infinity());
    const ObjectDictionary inner = MakeObjectDictionary();
    inner->insert(QStringLiteral("deeper"), FromObjectDictionary(MakeObjectDictionary()));
    inner->insert(QStringLiteral("n"), 5);
    dictionary->insert(QStringLiteral("nested"), FromObjectDictionary(inner));

    const ObjectDictionary read = roundTrip(dictionary);
    // Keys are compared first, and a difference ends the test. Otherwise a lost "null" entry would
    // go unnoticed, since value() returns an invalid QVariant for a missing key too.
    ASSERT_EQ(read->keys(), dictionary->keys());
    for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
        // The nested dictionary comes back as a new object, so its handle differs from the one
        // written. Its contents are compared after the loop.
        if (it.key() == QLatin1String("nested"))
            continue;
        const QVariant value = read->value(it.key());
        // QVariant equality converts between number types, so an int 1 equals a qlonglong 1. Only
        // this check catches a number that returns with another type.
        EXPECT_EQ(value.metaType(), it.value().metaType()) << it.key().toStdString();
        EXPECT_EQ(value, it.value()) << it.key().toStdString();
    }
    const ObjectDictionary readInner = ToObjectDictionary(read->value(QStringLiteral("nested")));
    ASSERT_NE(readInner, nullptr);
    EXPECT_EQ(readInner->value(QStringLiteral("n")), QVariant(5));
    const ObjectDictionary deeper = ToObjectDictionary(readInner->value(QStringLiteral("deeper")));
    ASSERT_NE(deeper, nullptr);
    EXPECT_TRUE(deeper->isEmpty());

    // NaN is not equal to itself, so it would fail the comparison in the loop above and needs a
    // dictionary and a check of its own.
    const ObjectDictionary notANumber = MakeObjectDictionary();
    notANumber->insert(QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(roundTrip(notANumber)->value(QStringLiteral("nan")).toDouble()));
}

TEST(SessionStateSerializer, ExtraTypesAreKeptOnlyWhenKnown)
{
    const ObjectDictionary dictionary = MakeObjectDictionary();
    dictionary->insert(QStringLiteral("point"), QPointF(1.5, -2));
    EXPECT_THROW(SessionStateSerializer::Write(dictionary, {}), SessionStateError);

    const std::vector<QMetaType> known{QMetaType::fromType<QPointF>()};
    // The same bytes are read twice below, so only the list of types decides between success and
    // refusal.
    const QByteArray xml = SessionStateSerializer::Write(dictionary, known);
    EXPECT_EQ(SessionStateSerializer::Read(xml, known)->value(QStringLiteral("point")), QVariant(QPointF(1.5, -2)));
    // A file may not bring in a type the reader was not told of.
    EXPECT_THROW(SessionStateSerializer::Read(xml, {}), SessionStateError);
}

TEST(SessionStateSerializer, ADictionaryThatHoldsItselfCannotBeWritten)
{
    const ObjectDictionary outer = MakeObjectDictionary();
    const ObjectDictionary inner = MakeObjectDictionary();
    outer->insert(QStringLiteral("inner"), FromObjectDictionary(inner));
    // Now each dictionary holds the other. A writer that simply followed the entries would never
    // reach an end.
    inner->insert(QStringLiteral("outer"), FromObjectDictionary(outer));
    EXPECT_THROW(SessionStateSerializer::Write(outer, {}), SessionStateError);
    inner->clear(); // breaks the cycle so that both are freed

    // The same dictionary twice, side by side, would come back as two dictionaries: the writer refuses it.
    const ObjectDictionary shared = MakeObjectDictionary();
    outer->insert(QStringLiteral("one"), FromObjectDictionary(shared));
    outer->insert(QStringLiteral("two"), FromObjectDictionary(shared));
    EXPECT_THROW(SessionStateSerializer::Write(outer, {}), SessionStateError);
    // The local handle still refers to the shared dictionary, yet writing now succeeds. What
    // counts is how often a dictionary turns up below the outermost one, not how many handles to
    // it exist.
    outer->remove(QStringLiteral("two"));
    EXPECT_NO_THROW(SessionStateSerializer::Write(outer, {}));
}

namespace {

// A chain of `levels` dictionaries below the outermost one.
ObjectDictionary nested(int levels)
{
    // For example, nested(2) gives {k: {k: {leaf: 1}}}, and nested(0) gives just {leaf: 1}.
    const ObjectDictionary outermost = MakeObjectDictionary();
    ObjectDictionary at = outermost;
    for (int i = 0; i < levels; ++i) {
        const ObjectDictionary inner = MakeObjectDictionary();
        at->insert(QStringLiteral("k"), FromObjectDictionary(inner));
        // Handles share their dictionary, so what is inserted through `at` later also appears in
        // the dictionary already stored one level up.
        at = inner;
    }
    at->insert(QStringLiteral("leaf"), 1);
    return outermost;
}

// Builds the text by hand, without the writer, so the reader's limit can be tested beyond what the
// writer would produce. The innermost value has no content and stands for an empty dictionary.
QByteArray nestedXml(int levels)
{
    QByteArray xml = "<sessionState>";
    for (int i = 0; i < levels; ++i)
        xml += "<item><key>k</key><value type=\"dictionary\">";
    for (int i = 0; i < levels; ++i)
        xml += "</value></item>";
    return xml + "</sessionState>";
}

} // namespace

TEST(SessionStateSerializer, WhatTheWriterAcceptsTheReaderReads)
{
    // The deepest dictionary the writer takes is read back; one level more is refused when writing, before
    // a file that no restore could read replaces the last good one.
    const ObjectDictionary deepest = roundTrip(nested(100));
    ObjectDictionary at = deepest;
    for (int i = 0; i < 100; ++i) {
        at = ToObjectDictionary(at->value(QStringLiteral("k")));
        // Must end the test, because the next round would go through a null handle. The printed
        // index tells how many levels came back.
        ASSERT_NE(at, nullptr) << i;
    }
    EXPECT_EQ(at->value(QStringLiteral("leaf")), QVariant(1));
    EXPECT_THROW(SessionStateSerializer::Write(nested(101), {}), SessionStateError);

    // And the other way round: the reader takes as deep a file as the writer writes, not one level more.
    EXPECT_NO_THROW(SessionStateSerializer::Read(nestedXml(100), {}));
    // Each level adds an item and a value element, so 100 levels reach 201 elements deep with the
    // root, and 101 levels reach 203.
    EXPECT_THROW(SessionStateSerializer::Read(nestedXml(101), {}), SessionStateError);
}

TEST(SessionStateSerializer, DeeplyNestedFilesAreRefusedWhileStreaming)
{
    // Built into a DOM, this many levels would take seconds and overflow the stack.
    QByteArray deep = "<sessionState>";
    for (int i = 0; i < 200'000; ++i)
        deep += "<a>";
    deep += "</sessionState>";
    EXPECT_THROW(SessionStateSerializer::Read(deep, {}), SessionStateError);
}

TEST(SessionStateSerializer, TextsOfBlanksAndControlsComeBackExactly)
{
    // Every character that Unicode counts as a space or a control, alone, doubled, beside another blank and
    // as a key, so that two such keys in one dictionary stay apart.
    std::vector<QString> texts;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // U+FEFF and U+200B are format characters to Unicode, neither spaces nor controls, so they
        // have to be named.
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control || c == 0xFEFF || c == 0x200B) {
            const QString one{QChar(char16_t(c))};
            texts.push_back(one);
            texts.push_back(one + one);
            texts.push_back(QStringLiteral(" ") + one);
            texts.push_back(one + QStringLiteral("\n"));
        }
    }
    const ObjectDictionary values = MakeObjectDictionary();
    const ObjectDictionary keys = MakeObjectDictionary();
    // Some texts occur twice: for the space, "doubled" and "after a blank" are both two spaces. As
    // values they stay apart under their index; as keys the later one replaces the earlier.
    for (size_t i = 0; i < texts.size(); ++i) {
        values->insert(QString::number(i), texts[i]);
        keys->insert(texts[i], int(i));
    }
    const ObjectDictionary readValues = roundTrip(values);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(readValues->value(QString::number(i)).toString(), texts[i]) << i;
    const ObjectDictionary readKeys = roundTrip(keys);
    // Compares with the keys that were really inserted, not with the number of texts, because
    // repeated texts share one key.
    EXPECT_EQ(readKeys->keys(), keys->keys());
}

TEST(SessionStateSerializer, TextThatIsNoSessionStateIsRefused)
{
    // Each entry breaks one rule, such as a missing key or value, a stray element, or a number
    // like 99999999999, which is above the int limit of 2147483647. A repeated key is refused too,
    // rather than letting the second value replace the first.
    const std::vector<QByteArray> bad{
        "",
        "not xml",
        "<other/>",
        "<sessionState><item><key>a</key></item></sessionState>",
        "<sessionState><item><value type=\"int\">1</value></item></sessionState>",
        "<sessionState><stray/></sessionState>",
        "<sessionState><item><key>a</key><value type=\"int\">x</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"int\">99999999999</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"bool\">1</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"object\">1</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"text\" encoding=\"base64\">QQ==</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"text\" encoding=\"rot13\">n</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"known\" name=\"QPointF\">!!</value></item></sessionState>",
        "<sessionState><item><key>a</key><value type=\"int\">1</value></item>"
        "<item><key>a</key><value type=\"int\">2</value></item></sessionState>",
        "<!DOCTYPE sessionState [<!ENTITY e \"x\">]><sessionState><item><key>&e;</key><value "
        "type=\"null\"/></item></sessionState>",
        "<!DOCTYPE sessionState SYSTEM \"file:///etc/passwd\"><sessionState/>",
    };
    // With QPointF known, the entry of that type is refused for its content and not for its type.
    const std::vector<QMetaType> known{QMetaType::fromType<QPointF>()};
    for (const QByteArray& xml : bad)
        EXPECT_THROW(SessionStateSerializer::Read(xml, known), SessionStateError) << xml.toStdString();

    // Here every element is closed and has a valid form, so the depth of 200 is the only reason
    // left to refuse it.
    QByteArray deep = "<sessionState>";
    for (int i = 0; i < 200; ++i)
        deep += "<item><key>k</key><value type=\"dictionary\">";
    for (int i = 0; i < 200; ++i)
        deep += "</value></item>";
    deep += "</sessionState>";
    EXPECT_THROW(SessionStateSerializer::Read(deep, {}), SessionStateError);
}
