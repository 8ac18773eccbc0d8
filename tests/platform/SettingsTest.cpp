/*
 * Each test writes through one `SettingsContainer` and reads back through another opened on the
 * same path, so what is compared has passed through the file and not through one object's memory.
 * The typed getters return optionals, which lets a test tell a stored false or 0 from a key with
 * no usable value.
 */
#include "platform/SettingsContainer.h"

#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::SettingsContainer;

class SettingsTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each starts in an empty folder that is
    // deleted with it.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("settings.ini")); }
};

TEST_F(SettingsTest, TypedValuesSurviveAReopen)
{
    {
        // The inner scope destroys the writer before the file is opened again.
        SettingsContainer settings(file());
        settings.setValue(QStringLiteral("SNAPTOGRID"), true);
        settings.setValue(QStringLiteral("DIVISIONS"), 8);
        settings.setValue(QStringLiteral("ZOOM"), 1.25);
        settings.setValue(QStringLiteral("UNITS"), QStringLiteral("Centimeters"));
    }
    SettingsContainer reopened(file());
    EXPECT_EQ(reopened.boolValue(QStringLiteral("SNAPTOGRID")), true);
    EXPECT_EQ(reopened.intValue(QStringLiteral("DIVISIONS")), 8);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("ZOOM")), 1.25);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("UNITS")), QStringLiteral("Centimeters"));
}

// Two containers of one file: each writes its own changes and keeps what the other wrote.
TEST_F(SettingsTest, EachWriterKeepsTheOthersChanges)
{
    // Both are opened before either writes, so neither can have loaded the other's key at
    // construction.
    SettingsContainer first(file());
    SettingsContainer second(file());
    first.setValue(QStringLiteral("UNITS"), QStringLiteral("Inches"));
    second.setValue(QStringLiteral("DIVISIONS"), 16);
    // Removing an absent key must leave DIVISIONS, written meanwhile by `second`, in the file.
    first.remove(QStringLiteral("MISSING"));
    SettingsContainer reopened(file());
    EXPECT_EQ(reopened.stringValue(QStringLiteral("UNITS")), QStringLiteral("Inches"));
    EXPECT_EQ(reopened.intValue(QStringLiteral("DIVISIONS")), 16);
}

TEST_F(SettingsTest, ValuesWrittenAsTextReadAsTheirType)
{
    struct Case {
        const char* stored;
        std::optional<bool> asBool;
        std::optional<int> asInt;
    };
    // A number reads as a bool by being nonzero, but a word never reads as an int: "4" gives true
    // and 4, "True" gives true and no int. Blanks around a number are ignored, so " 12 " gives 12.
    const Case cases[] = {
        {"True", true, std::nullopt},
        {"false", false, std::nullopt},
        {"4", true, 4},
        {"0", false, 0},
        {" 12 ", true, 12},
        {"four", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    SettingsContainer settings(file());
    for (const Case& c : cases) {
        settings.setValue(QStringLiteral("K"), QString::fromLatin1(c.stored));
        SettingsContainer reopened(file());
        EXPECT_EQ(reopened.boolValue(QStringLiteral("K")), c.asBool) << c.stored;
        EXPECT_EQ(reopened.intValue(QStringLiteral("K")), c.asInt) << c.stored;
    }
}

TEST_F(SettingsTest, DoublesIgnoreTheUserCulture)
{
    // German writes the decimal point as a comma, so parsing "2.5" by the default locale would not
    // give 2.5.
    QLocale::setDefault(QLocale(QLocale::German));
    SettingsContainer settings(file());
    settings.setValue(QStringLiteral("RATIO"), QStringLiteral("2.5"));
    EXPECT_EQ(SettingsContainer(file()).doubleValue(QStringLiteral("RATIO")), 2.5);
    // The default locale is process-wide and would otherwise carry over into later tests.
    QLocale::setDefault(QLocale::c());
}

TEST_F(SettingsTest, AbsentKeysHaveNoValue)
{
    SettingsContainer settings(file());
    EXPECT_FALSE(settings.contains(QStringLiteral("PROMPTED")));
    EXPECT_EQ(settings.boolValue(QStringLiteral("PROMPTED")), std::nullopt);
    EXPECT_EQ(settings.stringValue(QStringLiteral("PROMPTED")), std::nullopt);
}
