/*
 * Checks how a list of problem fonts becomes XML text and comes back, and how that text is kept in
 * a file of the local application folder. The first tests work on strings alone, through ToXml and
 * FromXml. The ProblemFile tests go through Write and Read, with an XSingleton holding the list in
 * memory. Together they fix the exact text form, the input that is refused with
 * SerializationError, and what a failed read or write does to the list and to the file.
 */
#include "app/state/ProblematicFontsFile.h"
#include "app/state/ObjectSerializer.h"
#include "app/state/XSingleton.h"
#include "support/FullDisk.h"

#include "FontTesting.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using fonttesting::readAll;
using fonttesting::writeFile;
using Rad::Iviru::Util::FontVOCollection;
using Rad::Iviru::Util::ObjectSerializer;
using Rad::Iviru::Util::ProblematicFontsFile;
using Rad::Iviru::Util::SerializationError;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::FontVO;
using Serializer = ObjectSerializer<FontVOCollection>;

namespace {

// A problem entry as the removal of imported fonts makes it: no description.
std::shared_ptr<FontVO> problem(const QString& name, const QString& fileType)
{
    auto font = std::make_shared<FontVO>();
    font->Name = name;
    // Empty but not null. A null field is left out of the XML, as Description is here, while an
    // empty one is written as an element without text.
    font->ActualName = QStringLiteral("");
    font->FileType = fileType;
    return font;
}

// The root carries both declarations although no element below uses them. The texts are compared
// whole, so their order counts too.
const QString Declarations = QStringLiteral(
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");

} // namespace

TEST(ObjectSerializer, WritesTheListInTheSerializersForm)
{
    // Neither entry has a description, so the expected text has no such element. The line ends are
    // CRLF, and none follows the closing root tag.
    const FontVOCollection list{problem(QStringLiteral("x"), QStringLiteral(".ttf")),
                                problem(QStringLiteral("y"), QStringLiteral(".otf"))};
    EXPECT_EQ(Serializer::ToXml(list), QStringLiteral("<ArrayOfFontVO ") + Declarations
                                           + QStringLiteral(">\r\n"
                                                            "  <FontVO>\r\n"
                                                            "    <Name>x</Name>\r\n"
                                                            "    <ActualName />\r\n"
                                                            "    <FileType>.ttf</FileType>\r\n"
                                                            "  </FontVO>\r\n"
                                                            "  <FontVO>\r\n"
                                                            "    <Name>y</Name>\r\n"
                                                            "    <ActualName />\r\n"
                                                            "    <FileType>.otf</FileType>\r\n"
                                                            "  </FontVO>\r\n"
                                                            "</ArrayOfFontVO>"));
    // Without entries the root closes itself on the same line.
    EXPECT_EQ(Serializer::ToXml({}), QStringLiteral("<ArrayOfFontVO ") + Declarations + QStringLiteral(" />"));
}

TEST(ObjectSerializer, RoundTripKeepsEveryFieldAndTellsAbsentFromEmpty)
{
    auto full = std::make_shared<FontVO>();
    // Holds the five characters that XML has predefined entities for: ampersand, both angle
    // brackets and both quotes.
    full->Name = QStringLiteral("a&b <c> \"d\" 'e'");
    // The last character lies beyond 16 bits, so QString holds it as a surrogate pair. The writer
    // must accept the pair, though it refuses a lone half such as 0xD800.
    full->ActualName = QStringLiteral("Café 日本 \U0001D509");
    full->Description = QStringLiteral("");
    full->FileType = QStringLiteral(".otf");
    auto lines = std::make_shared<FontVO>();
    // An XML parser turns a bare CRLF or CR into LF, so this name survives only if its carriage
    // returns are escaped. The two blanks at the end must not be trimmed.
    lines->Name = QStringLiteral("one\r\ntwo\rthree\nfour\tfive  ");
    // The bracket sequence may not stand bare in XML text. The part that already looks escaped has
    // to come back as the same five characters, not as a single ampersand.
    lines->Description = QStringLiteral("File : ]]> &amp;");
    const FontVOCollection list{problem(QStringLiteral("x"), QStringLiteral(".ttf")),
                                problem(QStringLiteral("y"), QStringLiteral(".otf")), full, lines};

    const FontVOCollection back = Serializer::FromXml(Serializer::ToXml(list));
    ASSERT_EQ(back.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*back[i], *list[i]);
        // QString takes null and empty for equal when it compares them, so that difference needs a
        // check of its own for each field.
        for (const auto field : {&FontVO::Name, &FontVO::ActualName, &FontVO::Description, &FontVO::FileType})
            EXPECT_EQ(((*back[i]).*field).isNull(), ((*list[i]).*field).isNull());
    }
    EXPECT_TRUE(back[0]->Description.isNull());
    EXPECT_FALSE(back[0]->ActualName.isNull());
}

TEST(ObjectSerializer, ReadsWhatOtherWritersOfTheFormMayProduce)
{
    // LF line ends, no namespace declarations, a declaration and a byte order mark, fields in another order,
    // elements it does not know, and an entry in a foreign namespace, which is not one of ours.
    const QString xml =
        QStringLiteral("\xFEFF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<ArrayOfFontVO xmlns:o=\"urn:other\">\n"
                       "<FontVO><FileType>.ttf</FileType><Extra>ignored</Extra><Name>x</Name></FontVO>\n"
                       "<o:FontVO><Name>foreign</Name></o:FontVO>\n"
                       "<Other><Name>other</Name></Other>\n"
                       "<FontVO><Name>y</Name><o:Name>foreign</o:Name><ActualName></ActualName></FontVO>\n"
                       "</ArrayOfFontVO>");
    const FontVOCollection list = Serializer::FromXml(xml);
    // The root has four children, and two of them count: the entry with the foreign prefix and the
    // unknown element are passed over.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->Name, QStringLiteral("x"));
    EXPECT_EQ(list[0]->FileType, QStringLiteral(".ttf"));
    // The first entry has no ActualName element, so the field stays null. The second has one
    // without text, which gives an empty string instead.
    EXPECT_TRUE(list[0]->ActualName.isNull());
    // Fields are matched by namespace as well, so the foreign Name that follows does not overwrite
    // this one.
    EXPECT_EQ(list[1]->Name, QStringLiteral("y"));
    EXPECT_FALSE(list[1]->ActualName.isNull());
    EXPECT_TRUE(list[1]->ActualName.isEmpty());
}

TEST(ObjectSerializer, RefusesTextThatIsNotSuchADocument)
{
    // The root must match in name and in namespace, so even a default namespace is enough to
    // refuse it. An unknown element beside the fields is skipped, as the test above shows, but an
    // element inside a field is an error.
    const char* cases[] = {
        "",
        "not xml at all",
        "<ArrayOfFontVO><FontVO></ArrayOfFontVO>",
        "<ArrayOfFont />",
        "<o:ArrayOfFontVO xmlns:o=\"urn:other\" />",
        "<ArrayOfFontVO xmlns=\"urn:other\" />",
        "<ArrayOfFontVO><FontVO><Name><b>x</b></Name></FontVO></ArrayOfFontVO>",
        // A document type may declare entities; ours never carry one, and entities are never expanded.
        "<!DOCTYPE ArrayOfFontVO><ArrayOfFontVO />",
        "<!DOCTYPE ArrayOfFontVO [<!ENTITY e \"x\">]><ArrayOfFontVO><FontVO><Name>&e;</Name></FontVO></ArrayOfFontVO>",
        ("<!DOCTYPE ArrayOfFontVO [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
         "<ArrayOfFontVO><FontVO><Name>&e;</Name></FontVO></ArrayOfFontVO>"),
        "<ArrayOfFontVO><FontVO><Name>&undeclared;</Name></FontVO></ArrayOfFontVO>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(Serializer::FromXml(QString::fromUtf8(xml)), SerializationError);
    }
}

TEST(ObjectSerializer, TextsOfBlanksComeBackExactly)
{
    // Every character that Unicode counts as a space, and the controls XML carries, alone, doubled and beside
    // a plain blank: a DOM reader would drop each of these texts.
    QStringList names;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QString one{QChar(char16_t(c))};
        // U+FEFF and U+200B are named because isSpace does not count them. XmlCanHold is asked
        // because some spaces, such as the form feed, are no XML 1.0 characters, and one such name
        // would make ToXml throw for the whole list.
        if ((QChar::isSpace(c) || c == 0xFEFF || c == 0x200B) && Rad::Iviru::Util::XmlCanHold(one)) {
            // A tab, for example, gives three names: one tab, two tabs, and a blank followed by a
            // tab.
            names << one << one + one << QStringLiteral(" ") + one;
        }
    }
    // The loop joins a character only with itself or with a leading blank. CRLF, which a parser
    // folds into one LF when it is not escaped, therefore has to be added here.
    names << QStringLiteral("\r") << QStringLiteral("\r\n") << QStringLiteral("\t\n");
    FontVOCollection list;
    for (const QString& name : names)
        list.append(problem(name, name));
    const FontVOCollection read = Serializer::FromXml(Serializer::ToXml(list));
    ASSERT_EQ(read.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(read[i]->Name, names[i]) << i;
        EXPECT_EQ(read[i]->FileType, names[i]) << i;
    }
}

TEST(ObjectSerializer, DeeplyNestedTextIsRefusedWhileStreaming)
{
    // Built into a DOM, this many levels would take seconds and overflow the stack.
    QString deep = QStringLiteral("<ArrayOfFontVO><FontVO><Extra>");
    // None of these elements is closed, so the text is not well formed and an exception is due at
    // its end at the latest. They sit inside an unknown element, which shows that skipped content
    // must not exhaust the stack either.
    for (int i = 0; i < 200'000; ++i)
        deep += QStringLiteral("<a>");
    EXPECT_THROW(Serializer::FromXml(deep), SerializationError);
}

TEST(ObjectSerializer, RefusesToWriteCharactersThatXmlCannotCarry)
{
    // A control character, a noncharacter, half a surrogate pair and a zero character. The first
    // literal is split because a hex escape takes in all hex digits after it: joined, 01 and b
    // would be read as the one character 0x1B.
    for (const QString& name : {QStringLiteral("a\x01") + QStringLiteral("b"), QString(QChar(0xFFFF)),
                                QString(QChar(0xD800)), QStringLiteral("x") + QChar(0)}) {
        auto font = problem(name, QStringLiteral(".ttf"));
        EXPECT_THROW(Serializer::ToXml({font}), SerializationError);
    }
}

namespace {

class ProblemFile : public fonttesting::LocalFolderTest {
protected:
    // Spelled out independently of FilePath(), which the first test compares with it.
    QString listFile() const { return local(QStringLiteral("ProblematicFiles.xml")); }
    // A state whose problem list already holds one entry, to see what reading does to it.
    static void prefill(XSingleton& state)
    {
        state.ProblematicFontsList = {problem(QStringLiteral("old"), QStringLiteral(".ttf"))};
    }
};

} // namespace

TEST_F(ProblemFile, WriteStoresTheSerializedListAsUtf8AndReadBringsItBack)
{
    EXPECT_EQ(ProblematicFontsFile::FilePath(), listFile());
    XSingleton state;
    state.ProblematicFontsList = {problem(QStringLiteral("x"), QStringLiteral(".ttf")),
                                  problem(QStringLiteral("Ünï"), QStringLiteral(".otf"))};
    ASSERT_TRUE(ProblematicFontsFile::Write(state));
    EXPECT_EQ(readAll(listFile()), Serializer::ToXml(state.ProblematicFontsList).toUtf8()); // no byte order mark
    EXPECT_FALSE(QFileInfo::exists(listFile() + QStringLiteral(".tmp")));

    XSingleton again;
    // With one old entry in place, a Read that appended would end with three entries instead of
    // two.
    prefill(again);
    ProblematicFontsFile::Read(again);
    ASSERT_EQ(again.ProblematicFontsList.size(), 2);
    EXPECT_EQ(*again.ProblematicFontsList[0], *state.ProblematicFontsList[0]);
    EXPECT_EQ(*again.ProblematicFontsList[1], *state.ProblematicFontsList[1]);

    // An empty list is written as the root alone and read as an empty list.
    state.ProblematicFontsList.clear();
    ASSERT_TRUE(ProblematicFontsFile::Write(state));
    // Here Read has to replace the old entry with nothing. A missing file, in contrast, would
    // leave it standing.
    prefill(again);
    ProblematicFontsFile::Read(again);
    EXPECT_TRUE(again.ProblematicFontsList.isEmpty());
}

TEST_F(ProblemFile, EntriesThatXmlCannotCarryStayOutOfTheFile)
{
    XSingleton state;
    state.ProblematicFontsList = {problem(QStringLiteral("bad\x01"), QStringLiteral(".ttf")),
                                  problem(QStringLiteral("good"), QStringLiteral(".ttf"))};
    // Leaving an entry out still counts as success. ToXml throws when one text cannot be carried,
    // so the bad entry has to be gone before the list is serialized.
    ASSERT_TRUE(ProblematicFontsFile::Write(state));
    EXPECT_EQ(state.ProblematicFontsList.size(), 2); // the list in memory is kept whole
    XSingleton again;
    ProblematicFontsFile::Read(again);
    ASSERT_EQ(again.ProblematicFontsList.size(), 1);
    EXPECT_EQ(again.ProblematicFontsList[0]->Name, QStringLiteral("good"));
}

TEST_F(ProblemFile, AMissingFileLeavesTheListAndABadOneEmptiesIt)
{
    XSingleton state;
    prefill(state);
    ProblematicFontsFile::Read(state);
    EXPECT_EQ(state.ProblematicFontsList.size(), 1) << "a missing file changes nothing";

    // The bytes 0xFF and 0xFE occur in no valid UTF-8 text. Decoding them to replacement
    // characters would yield one entry, but the file has to be refused as a whole.
    const QByteArray invalidUtf8("<ArrayOfFontVO><FontVO><Name>\xff\xfe</Name></FontVO></ArrayOfFontVO>");
    QByteArray tooLarge = "<ArrayOfFontVO>" + QByteArray(16 * 1024 * 1024, ' ') + "</ArrayOfFontVO>";
    const std::pair<const char*, QByteArray> cases[] = {
        {"wrong root", "<ArrayOfString><FontVO><Name>x</Name></FontVO></ArrayOfString>"},
        {"not XML", "Name=x"},
        {"empty text", ""},
        {"cut short", "<ArrayOfFontVO><FontVO><Name>x</Name>"},
        {"invalid UTF-8", invalidUtf8},
        {"too large", tooLarge},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeFile(listFile(), bytes);
        // Each read empties the list, so it is filled again for every case. The text that is cut
        // short holds a complete Name, yet nothing of it may be kept.
        prefill(state);
        ProblematicFontsFile::Read(state);
        EXPECT_TRUE(state.ProblematicFontsList.isEmpty());
        EXPECT_EQ(readAll(listFile()), bytes) << "reading never changes the file";
    }

    // A named pipe in its place is never opened for reading, which would wait for a writer.
    ASSERT_TRUE(QFile::remove(listFile()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(listFile()).constData(), 0600), 0);
    prefill(state);
    ProblematicFontsFile::Read(state);
    // The pipe counts as a file that is there but unusable, so the list is emptied rather than
    // left alone as for a missing file.
    EXPECT_TRUE(state.ProblematicFontsList.isEmpty());

    // A file that exists but cannot be read: a folder in its place.
    ASSERT_TRUE(QFile::remove(listFile()));
    ASSERT_TRUE(QDir().mkdir(listFile()));
    prefill(state);
    ProblematicFontsFile::Read(state);
    EXPECT_TRUE(state.ProblematicFontsList.isEmpty());
}

TEST_F(ProblemFile, AWriteOnAFullDiskReportsItAndKeepsTheEarlierList)
{
    XSingleton state;
    state.ProblematicFontsList = {problem(QStringLiteral("x"), QStringLiteral(".ttf"))};
    ASSERT_TRUE(ProblematicFontsFile::Write(state));
    const QByteArray earlier = readAll(listFile());
    state.ProblematicFontsList.append(problem(QStringLiteral("y"), QStringLiteral(".otf")));
    // Room for nothing, for 40 bytes, which end inside the root tag, and for as much as the
    // earlier file holds. The added entry makes the new text longer than that, so it fits in none
    // of them.
    for (const long long room : {0LL, 40LL, static_cast<long long>(earlier.size())}) {
        SCOPED_TRACE(room);
        testsupport::FullDisk full(local(), room);
        EXPECT_FALSE(ProblematicFontsFile::Write(state));
        // Equal bytes show that the earlier file is not cut or overwritten before the new text is
        // stored completely.
        EXPECT_EQ(readAll(listFile()), earlier);
    }
}

TEST_F(ProblemFile, AFailedWriteReportsItAndLeavesWhatWasThere)
{
    // A folder under the file's own name blocks the write, although the application folder around
    // it can be written to.
    ASSERT_TRUE(QDir().mkdir(listFile()));
    XSingleton state;
    state.ProblematicFontsList = {problem(QStringLiteral("x"), QStringLiteral(".ttf"))};
    EXPECT_FALSE(ProblematicFontsFile::Write(state));
    EXPECT_TRUE(QFileInfo(listFile()).isDir());
    // The filter takes files only, so the folder of that name is not listed and anything found
    // would be a leftover of the write.
    EXPECT_EQ(QDir(local()).entryList({QStringLiteral("ProblematicFiles*")}, QDir::Files | QDir::Hidden), QStringList{})
        << "no temporary file is left";
}
