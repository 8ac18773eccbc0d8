#include "app/state/RawTypeFontName.h"

#include "FontTesting.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

using fonttesting::fixture;
using fonttesting::readAll;
using fonttesting::writeFile;
using platform::StorageFile;
using Rad::Iviru::Util::RawTypeFontName;

namespace {

const QString TrueType = QStringLiteral("TrueType");
const QString OpenType = QStringLiteral("OpenType");

QString fontName(const QString& path, const QString& type = TrueType)
{
    return RawTypeFontName::GetFontName(StorageFile(path), type);
}

QString rawName(const QString& path, const QString& kind, const QString& type = TrueType)
{
    return RawTypeFontName::GetRawFontName(StorageFile(path), type, kind);
}

// What fontTools reads from each file, or a failure message.
QStringList fontToolsNames(const QString& type, const QStringList& files)
{
    QProcess oracle;
    oracle.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(FONT_FIXTURES "/family_names.py"), type} + files);
    EXPECT_TRUE(oracle.waitForFinished(120000));
    EXPECT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    QStringList names;
    for (const QJsonValue& name : QJsonDocument::fromJson(oracle.readAllStandardOutput()).array())
        names.append(name.isString() ? name.toString() : QStringLiteral("<fontTools cannot read it>"));
    return names;
}

struct FixtureCase {
    const char* file;
    const char* type;
    const char16_t* expected;
};

} // namespace

TEST(RawTypeFontName, ReadsTheFixtureFonts)
{
    const FixtureCase cases[] = {
        {"alpha.ttf", "TrueType", u"Alpha"}, // Windows family name only
        {"beta.ttf", "TrueType", u"Beta"}, // the preferred family wins
        {"cff.otf", "OpenType", u"Cff Sans"},
        {"cff.otf", "TrueType", u""}, // "OTTO" is not TrueType's version 1.0
        {"macfirst.ttf", "TrueType", u"Gamma"}, // the first record, whatever its platform
        {"zeros.ttf", "TrueType", u"Fallback"}, // the preferred record holds only zero bytes
        {"emptyfirst.ttf", "TrueType", u"Epsilon"}, // a record of length zero is passed over
        {"unicode.ttf", "TrueType", u"Café Ünï 日本 \U0001D509"},
        {"macroman.ttf", "TrueType", u"Café Noël"},
        {"noname.ttf", "TrueType", u""},
        {"notafont.ttf", "TrueType", u""},
        {"notafont.ttf", "OpenType", u""},
        // Damaged files.
        {"farname.ttf", "TrueType", u""},
        {"farstring.ttf", "TrueType", u""},
        {"longstring.ttf", "TrueType", u""},
        {"truncated.ttf", "TrueType", u""},
        {"oddlength.ttf", "TrueType", u"Alph"}, // the half code unit is dropped
        {"manytables.ttf", "TrueType", u"Alpha"}, // the name entry comes before the directory runs out
        {"manyrecords.ttf", "TrueType", u"Alpha"}, // no preferred family before the records run out
        {"version2.ttf", "TrueType", u""},
        {"version2.ttf", "OpenType", u"Alpha"},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.type);
        const QString name = fontName(fixture(QString::fromLatin1(c.file)), QString::fromLatin1(c.type));
        EXPECT_EQ(name, QString::fromUtf16(c.expected));
        EXPECT_FALSE(name.isNull());
    }
}

TEST(RawTypeFontName, EachKindReadsItsOwnNameId)
{
    const QString preferred = QStringLiteral("WindowsPreferred");
    const QString family = QStringLiteral("FontFamily");
    EXPECT_EQ(rawName(fixture(QStringLiteral("beta.ttf")), preferred), QStringLiteral("Beta"));
    EXPECT_EQ(rawName(fixture(QStringLiteral("beta.ttf")), family), QStringLiteral("Beta Bold"));
    // Any other kind is the family.
    EXPECT_EQ(rawName(fixture(QStringLiteral("beta.ttf")), QStringLiteral("Other")), QStringLiteral("Beta Bold"));
    EXPECT_EQ(rawName(fixture(QStringLiteral("alpha.ttf")), preferred), QStringLiteral(""));
    // The zero-byte preferred record decides its kind: the later "Later" record is not tried.
    EXPECT_EQ(rawName(fixture(QStringLiteral("zeros.ttf")), preferred), QStringLiteral(""));
    EXPECT_EQ(rawName(fixture(QStringLiteral("manyrecords.ttf")), preferred), QStringLiteral(""));
}

TEST(RawTypeFontName, AgreesWithFontToolsOnFixturesAndSystemFonts)
{
    QStringList trueType{fixture(QStringLiteral("alpha.ttf")),      fixture(QStringLiteral("beta.ttf")),
                         fixture(QStringLiteral("macfirst.ttf")),   fixture(QStringLiteral("zeros.ttf")),
                         fixture(QStringLiteral("emptyfirst.ttf")), fixture(QStringLiteral("unicode.ttf")),
                         fixture(QStringLiteral("macroman.ttf")),   fixture(QStringLiteral("noname.ttf")),
                         fixture(QStringLiteral("cff.otf"))};
    int systemFonts = 0;
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("DejaVu*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        trueType.append(it.next());
        ++systemFonts;
    }
    ASSERT_GT(systemFonts, 0) << "fonts-dejavu-core is missing";
    const QStringList openType{fixture(QStringLiteral("cff.otf")), fixture(QStringLiteral("alpha.ttf"))};

    for (const auto& [type, files] : {std::pair{TrueType, trueType}, std::pair{OpenType, openType}}) {
        const QStringList expected = fontToolsNames(type, files);
        ASSERT_EQ(expected.size(), files.size());
        for (qsizetype i = 0; i < files.size(); ++i)
            EXPECT_EQ(fontName(files[i], type), expected[i]) << files[i].toStdString() << " as " << type.toStdString();
    }
}

// Every prefix of a good file: a name comes out whole or not at all, and once the file holds all that the
// reader needs, longer prefixes give the same name. A file cut inside the preferred family's record may still
// hold the family record before it, which is then the answer.
TEST(RawTypeFontName, TruncatedFilesGiveAWholeNameOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.ttf"));
    const struct {
        const char* file;
        QString type;
        QString full;
        QString fallback;
    } cases[] = {
        {"beta.ttf", TrueType, QStringLiteral("Beta"), QStringLiteral("Beta Bold")},
        {"cff.otf", OpenType, QStringLiteral("Cff Sans"), QString()},
        {"unicode.ttf", TrueType, QStringLiteral("Café Ünï 日本 \U0001D509"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = readAll(fixture(QString::fromLatin1(c.file)));
        ASSERT_FALSE(bytes.isEmpty());
        qsizetype firstWhole = -1;
        for (qsizetype length = 0; length <= bytes.size(); ++length) {
            writeFile(path, bytes.left(length));
            const QString name = fontName(path, c.type);
            if (name == c.full) {
                if (firstWhole < 0)
                    firstWhole = length;
                continue;
            }
            ASSERT_LT(firstWhole, 0) << "length " << length << " lost the name again";
            ASSERT_TRUE(name.isEmpty() || name == c.fallback) << "length " << length << ": " << name.toStdString();
        }
        ASSERT_GE(firstWhole, 0);
        // The reader stops at the name: the tables after it are not needed.
        EXPECT_LT(firstWhole, bytes.size());
    }
}

// Random damage to the parts of the file that the reader walks. Under the sanitizers any read outside the
// data shows up; what comes back can never be longer than the file.
TEST(RawTypeFontName, GarbledFilesAreReadSafely)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("garbled.ttf"));
    std::mt19937 random(20240611);
    for (const char* file : {"beta.ttf", "macroman.ttf", "cff.otf"}) {
        const QByteArray good = readAll(fixture(QString::fromLatin1(file)));
        ASSERT_FALSE(good.isEmpty());
        std::uniform_int_distribution<int> position(0, int(good.size()) - 1);
        std::uniform_int_distribution<int> value(0, 255);
        std::uniform_int_distribution<int> count(1, 6);
        const QString goodPath = fixture(QString::fromLatin1(file));
        const int readable =
            (fontName(goodPath, TrueType).isEmpty() ? 0 : 1) + (fontName(goodPath, OpenType).isEmpty() ? 0 : 1);
        ASSERT_GT(readable, 0);
        const int rounds = 800;
        int nonEmpty = 0;
        for (int round = 0; round < rounds; ++round) {
            QByteArray bytes = good;
            for (int n = count(random); n > 0; --n)
                bytes[position(random)] = char(value(random));
            writeFile(path, bytes);
            for (const QString& type : {TrueType, OpenType}) {
                const QString name = fontName(path, type);
                ASSERT_LE(name.size(), bytes.size());
                nonEmpty += name.isEmpty() ? 0 : 1;
            }
        }
        // Most damage misses what the reader walks, so most rounds still find a name.
        EXPECT_GT(nonEmpty, rounds * readable / 2) << file;
    }
}

TEST(RawTypeFontName, FilesThatCannotBeReadGiveTheEmptyString)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.ttf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = dir.filePath(QStringLiteral("empty.ttf"));
    writeFile(empty, QByteArray());

    for (const QString& path : {dir.filePath(QStringLiteral("missing.ttf")), dir.path(), fifo, empty,
                                QStringLiteral("/dev/zero"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        const QString name = fontName(path); // a pipe with no writer must not block
        EXPECT_TRUE(name.isEmpty());
        EXPECT_FALSE(name.isNull());
    }
}

TEST(RawTypeFontName, BigEndianExchangesTheBytesOfEachPair)
{
    EXPECT_EQ(RawTypeFontName::BigEndian(QByteArray::fromHex("010203")), QByteArray::fromHex("020100"));
    EXPECT_EQ(RawTypeFontName::BigEndian(QByteArray::fromHex("0a0b0c0d")), QByteArray::fromHex("0b0a0d0c"));
    EXPECT_EQ(RawTypeFontName::BigEndian(QByteArray::fromHex("ff")), QByteArray::fromHex("00"));
    EXPECT_TRUE(RawTypeFontName::BigEndian(QByteArray()).isEmpty());
}

// The committed fixtures are what the script writes.
TEST(RawTypeFontName, FixturesAreWhatTheirScriptWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(FONT_FIXTURES "/make_fixtures.py"), dir.path()}),
              0);
    const QStringList made = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_GT(made.size(), 1);
    for (const QString& name : made)
        EXPECT_EQ(readAll(dir.filePath(name)), readAll(fixture(name))) << name.toStdString();
}
