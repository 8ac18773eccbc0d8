// Importing a folder of fonts and removing them: Debian's real fonts come out under the family names fc-scan
// reads from them and are known to the font engine at once; broken files are reported, listed in the problem
// file and never stop the rest; the rules on names, letter case and the text-font limit; a removal that cannot
// delete a file names it.
#include "panels/document/FontImport.h"

#include "app/state/FontCatalogue.h"
#include "app/state/ProblematicFontsFile.h"
#include "app/state/XSingleton.h"
#include "platform/ApplicationData.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ApplicationSettings;
using Rad::Iviru::Util::FontCatalogue;
using Rad::Iviru::Util::ProblematicFontsFile;
using Rad::Iviru::Util::XSingleton;

namespace {

const QString Dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QString fcFamily(const QString& path)
{
    QProcess scan;
    scan.start(QStringLiteral("fc-scan"), {QStringLiteral("--format"), QStringLiteral("%{family[0]}"), path});
    if (!scan.waitForFinished(30000))
        return {};
    return QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The font with the offset of its "name" table pointing far past the end of the file.
QByteArray lyingNameTable(QByteArray font)
{
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        char* record = font.data() + 12 + 16 * i;
        if (QByteArray(record, 4) == "name")
            qToBigEndian<quint32>(0x7FFFFF00u, record + 8);
    }
    return font;
}

// The entries of the problem list file, by file name; fails the test when it is no list document.
QStringList problemFileEntries()
{
    QDomDocument document;
    const QByteArray bytes = readAll(ProblematicFontsFile::FilePath());
    EXPECT_TRUE(static_cast<bool>(document.setContent(bytes))) << "not XML: " << bytes.toStdString();
    XSingleton& state = XSingleton::Instance();
    const auto kept = state.ProblematicFontsList;
    state.ProblematicFontsList.clear();
    state.ProblematicFontsList.append(std::make_shared<Rad::Iviru::Value::FontVO>()); // emptied by a bad file
    ProblematicFontsFile::Read(state);
    QStringList names;
    for (const auto& entry : state.ProblematicFontsList)
        names << entry->Name + entry->FileType;
    state.ProblematicFontsList = kept;
    return names;
}

class FontImporting : public ::testing::Test {
protected:
    void SetUp() override
    {
        XSingleton& state = XSingleton::Instance();
        state.ImportedFontsList.clear();
        state.ProblematicFontsList.clear();
        state.ImportedFontsFolder =
            QDir(platform::ApplicationData::Current().LocalFolder()).filePath(FontCatalogue::FolderName());
        QDir(state.ImportedFontsFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(state.ImportedFontsFolder));
    }
    void TearDown() override
    {
        XSingleton& state = XSingleton::Instance();
        QDir(state.ImportedFontsFolder).removeRecursively();
        state.ImportedFontsList.clear();
        state.ProblematicFontsList.clear();
        state.SortOutBarcodeFontsAndNonBarcodeFonts();
    }
    QString source(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void copy(const QString& from, const QString& name) const
    {
        ASSERT_TRUE(QFile::copy(from, source(name))) << name.toStdString();
    }

    QTemporaryDir folder;
};

// Debian's font files: DejaVu is always installed; Liberation and Noto are taken where they are installed, or from
// the unpacked packages named by TAGWRIGHT_EXTRA_FONT_ROOTS (installing fonts-liberation system-wide makes it
// stand in for "Arial" and moves the metrics other tests rely on).
QStringList debianFonts()
{
    QStringList found{Dejavu, QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"),
                      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")};
    QStringList roots{QStringLiteral("/")};
    roots += qEnvironmentVariable("TAGWRIGHT_EXTRA_FONT_ROOTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const char* file : {"liberation/LiberationSans-Regular.ttf", "liberation/LiberationMono-Bold.ttf",
                             "noto/NotoSans-Regular.ttf", "noto/NotoSerif-Regular.ttf"}) {
        for (const QString& root : roots) {
            const QString path = QDir(root).filePath(QStringLiteral("usr/share/fonts/truetype/") + QLatin1String(file));
            if (QFileInfo::exists(path)) {
                found << path;
                break;
            }
        }
    }
    return found;
}

TEST_F(FontImporting, RealFontsUnderTheirFamilyNamesAndBrokenOnesReported)
{
    const QStringList real = debianFonts();
    QMap<QString, QString> expected; // display name -> fc-scan family
    for (const QString& path : real) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        const QString name = QFileInfo(path).fileName();
        copy(path, name);
        expected.insert(QFileInfo(path).completeBaseName(), fcFamily(path));
    }
    const QByteArray dejavu = readAll(Dejavu);
    ASSERT_TRUE(write(source("Truncated.ttf"), dejavu.left(1000)));
    ASSERT_TRUE(write(source("Empty.ttf"), QByteArray()));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(source("Picture.ttf"), "PNG"));
    ASSERT_TRUE(write(source("Lying.ttf"), lyingNameTable(dejavu)));

    XSingleton& state = XSingleton::Instance();
    const FontImport::ImportReport report = FontImport::ImportFolder(state, folder.path());

    QMap<QString, QString> shown;
    for (const auto& font : state.ImportedFontsList)
        shown.insert(font->Name, font->ActualName);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(report.textFonts, real.size());
    for (const QString& family : expected)
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << "registered at once: " << family.toStdString();
    EXPECT_EQ(state.ImportedFontsListMinusBarcode.size(), real.size()) << "the lists are sorted out";

    const QStringList broken{"Empty.ttf", "Lying.ttf", "Picture.ttf", "Truncated.ttf"};
    QStringList reported;
    for (const QString& failure : report.failures)
        reported << failure.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(reported, broken);
    EXPECT_EQ(problemFileEntries(), broken);
    for (const QString& name : broken)
        EXPECT_FALSE(QFileInfo::exists(QDir(state.ImportedFontsFolder).filePath(name))) << name.toStdString();
    const QString message = FontImport::ImportMessage(state, report);
    EXPECT_TRUE(message.startsWith(QString::number(real.size()) + QStringLiteral(" Fonts imported successfully.")))
        << message.toStdString();
    for (const QString& name : broken)
        EXPECT_TRUE(message.contains(name)) << name.toStdString();
}

TEST_F(FontImporting, NamesLetterCaseAndMarkedFamilies)
{
    for (const char* name : {"a.ttf", "b.TTF", "c.otf", "Arial.ttf", "A.TTF", "Pellomar39_S3.ttf",
                             "Corp Sans [NAME-Corp Sans Pro].ttf", "X [NAME-].ttf", "notes.txt"})
        copy(Dejavu, QString::fromLatin1(name));
    XSingleton& state = XSingleton::Instance();
    const FontImport::ImportReport report = FontImport::ImportFolder(state, folder.path());
    QStringList names;
    QMap<QString, QString> families;
    for (const auto& font : state.ImportedFontsList) {
        names << font->Name + font->FileType;
        families.insert(font->Name, font->ActualName);
    }
    // One of "a.ttf" and "A.TTF", whichever the folder lists first.
    ASSERT_EQ(names.size(), 4) << names.join(' ').toStdString();
    EXPECT_EQ(names.filter(QRegularExpression("^[aA]\\.(ttf|TTF)$")).size(), 1);
    EXPECT_TRUE(names.contains("b.TTF"));
    EXPECT_EQ(families.value("Corp Sans [NAME-Corp Sans Pro]"), QStringLiteral("Corp Sans Pro"));
    EXPECT_EQ(families.value("X [NAME-]"), fcFamily(Dejavu));
    EXPECT_TRUE(report.failures.isEmpty()) << report.failures.join(' ').toStdString();
    EXPECT_TRUE(report.skipped.contains("Arial.ttf"));
    EXPECT_TRUE(report.skipped.contains("Pellomar39_S3.ttf"));
    EXPECT_EQ(FontImport::ImportMessage(state, report), QStringLiteral("4 Fonts imported successfully."));

    // An empty folder: nothing taken, and the problem file is a list all the same.
    QTemporaryDir empty;
    EXPECT_EQ(FontImport::ImportMessage(state, FontImport::ImportFolder(state, empty.path())),
              QStringLiteral("0 Fonts imported successfully."));
    EXPECT_EQ(problemFileEntries(), QStringList());
}

TEST_F(FontImporting, FiftyTextFontsAndEveryBarcodeFont)
{
    const QString fonts = QStringLiteral(TAGWRIGHT_BINARY_DIR "/assets/Fonts/");
    const QString small = fonts + QStringLiteral("PellomarCodabar_S3.ttf");
    ASSERT_TRUE(QFileInfo::exists(small));
    for (int i = 0; i < 60; ++i)
        copy(small, QStringLiteral("Text%1.ttf").arg(i, 2, 10, QLatin1Char('0')));
    copy(small, QStringLiteral("PellomarCodabar_S3.ttf"));
    copy(fonts + QStringLiteral("PellomarI2of5_S7.ttf"), QStringLiteral("PellomarI2of5_S7.ttf"));
    XSingleton& state = XSingleton::Instance();
    const FontImport::ImportReport report = FontImport::ImportFolder(state, folder.path());
    EXPECT_EQ(report.textFonts, FontImport::TextFontLimit);
    EXPECT_EQ(report.barcodeFonts, 2);
    EXPECT_EQ(state.ImportedFontsListBarcodeOnly.size(), 2);
    EXPECT_TRUE(state.GotAdditionalBarcodeFonts);
    EXPECT_EQ(FontImport::ImportMessage(state, report),
              QStringLiteral("50 Text Fonts and 2 Barcode Fonts imported successfully."));
}

// A file of the problem list that is still in the imported folder refuses its copy; the others go on.
TEST_F(FontImporting, ARefusedCopyIsReportedAndTheRestImported)
{
    copy(Dejavu, "Kept.ttf");
    copy(Dejavu, "Other.ttf");
    XSingleton& state = XSingleton::Instance();
    ASSERT_TRUE(QFile::copy(Dejavu, QDir(state.ImportedFontsFolder).filePath("Kept.ttf")));
    auto entry = std::make_shared<Rad::Iviru::Value::FontVO>();
    entry->Name = "Kept";
    entry->FileType = ".ttf";
    state.ProblematicFontsList.append(entry);
    const FontImport::ImportReport report = FontImport::ImportFolder(state, folder.path());
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_TRUE(report.failures.first().startsWith("Kept.ttf:"));
    ASSERT_EQ(state.ImportedFontsList.size(), 1);
    EXPECT_EQ(state.ImportedFontsList.first()->Name, QStringLiteral("Other"));
    EXPECT_EQ(state.ImportedFontsListMinusBarcode.size(), 1);
    EXPECT_EQ(problemFileEntries(), QStringList{"Kept.ttf"});
}

// Importing a font again over its earlier copy on a disk that fills up: the report gives the system's reason and
// the earlier copy is still whole.
TEST_F(FontImporting, AReimportOnAFullDiskKeepsTheEarlierCopy)
{
    copy(Dejavu, "Sans.ttf");
    XSingleton& state = XSingleton::Instance();
    const QString earlier = QDir(state.ImportedFontsFolder).filePath("Sans.ttf");
    ASSERT_TRUE(write(earlier, "the earlier copy"));
    FontImport::ImportReport report;
    {
        testsupport::FullDisk full(state.ImportedFontsFolder, 4096);
        report = FontImport::ImportFolder(state, folder.path());
    }
    EXPECT_EQ(
        report.failures,
        QStringList{QStringLiteral("Sans.ttf: the file cannot be copied: %1").arg(testsupport::FullDisk::Reason())});
    EXPECT_EQ(readAll(earlier), QByteArray("the earlier copy"));
    EXPECT_EQ(QDir(state.ImportedFontsFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Sans.ttf"});
}

// A file no user can delete, the superuser included: the folder is reached by a path so long that the one
// name beside it takes the whole past the system's limit on a path, while the short name still fits.
TEST_F(FontImporting, RemovalNamesTheFileThatCouldNotBeDeleted)
{
    const QString stuckName = QStringLiteral("Two") + QString(120, u'o') + QStringLiteral(".ttf");
    copy(Dejavu, "One.ttf");
    copy(Dejavu, stuckName);
    XSingleton& state = XSingleton::Instance();
    FontImport::ImportFolder(state, folder.path());
    ASSERT_EQ(state.ImportedFontsList.size(), 2);

    // The imported-fonts folder again, at the end of a chain of folders: 4000 characters in all.
    const int pathMax = int(::pathconf("/", _PC_PATH_MAX));
    ASSERT_GT(pathMax, 4000 + 1 + 7) << "the path limit this test relies on";
    QTemporaryDir chain;
    ASSERT_TRUE(chain.isValid());
    QString parent = chain.path();
    while (parent.size() + 1 + 200 + 1 + 10 < 4000)
        parent += QLatin1Char('/') + QString(200, u'd');
    ASSERT_TRUE(QDir().mkpath(parent));
    const QString longPath = parent + QLatin1Char('/') + QString(4000 - parent.size() - 1, u'f');
    ASSERT_EQ(longPath.size(), 4000);
    ASSERT_TRUE(QFile::link(state.ImportedFontsFolder, longPath));
    ASSERT_GE(longPath.size() + 1 + stuckName.size(), pathMax) << "the long name must not fit";
    const QString shortFolder = state.ImportedFontsFolder;
    state.ImportedFontsFolder = longPath;
    const FontImport::RemovalReport report = FontImport::RemoveImportedFonts(state);
    state.ImportedFontsFolder = shortFolder;

    EXPECT_EQ(report.failed, QStringList{stuckName});
    EXPECT_FALSE(QFile::exists(QDir(shortFolder).filePath("One.ttf")));
    EXPECT_TRUE(QFile::exists(QDir(shortFolder).filePath(stuckName)));
    const QString message = FontImport::RemovalMessage(report);
    EXPECT_TRUE(message.contains(stuckName)) << message.toStdString();
    EXPECT_FALSE(message.contains("removed successfully")) << message.toStdString();
    EXPECT_TRUE(state.ImportedFontsList.isEmpty());
    EXPECT_EQ(problemFileEntries(), QStringList{stuckName});

    // Once it can go, a removal without failures leaves an empty list document.
    const FontImport::RemovalReport clean = FontImport::RemoveImportedFonts(state);
    EXPECT_TRUE(clean.failed.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(shortFolder).filePath(stuckName)));
    EXPECT_EQ(FontImport::RemovalMessage(clean), QStringLiteral("Imported Fonts removed successfully."));
    EXPECT_EQ(problemFileEntries(), QStringList());
    EXPECT_FALSE(readAll(ProblematicFontsFile::FilePath()).isEmpty());
}

} // namespace
