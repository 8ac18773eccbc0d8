// The written file: its tree, the z-order renumbering, what is left out, texts XML cannot hold, atomic saves.
#include "DocumentTesting.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "support/FakeDialogs.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;
using namespace documenttest;
using Util::XSingleton;

// Can't use a fatal assertion because it returns a value. After a parse error the caller goes on
// with an empty document, whose lookups give null elements.
QDomDocument Parsed(const QByteArray& bytes)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(bytes));
    return document;
}

// Lists the direct children in document order and keeps repeated names, so a name such as
// Separator appears as often as it occurs. Text between the elements is skipped.
QStringList ChildNames(const QDomElement& parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

class DocumentWriting : public ::testing::Test {
protected:
    void SetUp() override { ResetApplicationState(); }

    // Writes the current state to a fixed name in the test's folder and returns the bytes. A
    // second call replaces the first file, and several tests open that path again afterwards. The
    // save also renumbers the objects on the canvas.
    QByteArray Save()
    {
        const platform::StorageFile file(folder.filePath(QStringLiteral("saved.labelxml")));
        EXPECT_EQ(DocumentFiles::SaveLabelXMLFile(file, host), std::nullopt);
        return ReadFile(file.Path());
    }

    QTemporaryDir folder;
    FakeHost host;
};

TEST_F(DocumentWriting, AnEmptyLabelHasEverySectionInOrder)
{
    const QByteArray bytes = Save();
    // The reset left the counter at 0. A label without objects still moves it to 20, the value
    // GetHighestZIndexInLabel gives for an empty list.
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 20);
    const QDomElement root = Parsed(bytes).documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Tagwright"));
    // A separator stands before each of the 13 sections and one more after the last, so the root
    // has 27 children.
    QStringList expected;
    for (const char* section :
         {"Culture", "FixedPage", "AppProperties", "PeopleList", "SelectedField", "Field", "SelectedCounter", "Counter",
          "SelectedExcelField", "ExcelFileOne", "Excel", "SelectedVariableFieldType", "Database"})
        expected << QStringLiteral("Separator") << QString::fromLatin1(section);
    expected << QStringLiteral("Separator");
    EXPECT_EQ(ChildNames(root), expected);
    // Looked for in the raw bytes, because an XML parser turns CR LF into a single LF and the
    // parsed tree couldn't show the difference.
    EXPECT_TRUE(bytes.contains("<Separator>\r\n\r\n</Separator>"));
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("FixedPage"))
                    .firstChildElement(QStringLiteral("ShapeList"))
                    .firstChildElement()
                    .isNull());
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("PeopleList")).firstChildElement().isNull());
    EXPECT_EQ(ChildNames(root.firstChildElement(QStringLiteral("Field"))).size(), 10);
    EXPECT_EQ(ChildNames(root.firstChildElement(QStringLiteral("Counter"))).size(), 10);
    const QStringList excel = ChildNames(root.firstChildElement(QStringLiteral("Excel")));
    // Fatal, because front and back below need a list that isn't empty. The nodes are numbered
    // from 0, so the twentieth is ExcelNode19.
    ASSERT_EQ(excel.size(), 20);
    EXPECT_EQ(excel.front(), QStringLiteral("ExcelNode0"));
    EXPECT_EQ(excel.back(), QStringLiteral("ExcelNode19"));
    const QStringList app = ChildNames(root.firstChildElement(QStringLiteral("AppProperties")));
    // The Internals come last among the properties, behind a separator of their own, and ShapeList
    // closes FixedPage in the same way.
    EXPECT_EQ(app.mid(app.size() - 2), (QStringList{QStringLiteral("Separator"), QStringLiteral("Internals")}));
    const QStringList page = ChildNames(root.firstChildElement(QStringLiteral("FixedPage")));
    EXPECT_EQ(page.mid(page.size() - 2), (QStringList{QStringLiteral("Separator"), QStringLiteral("ShapeList")}));
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("Database")).text().isEmpty());
    // Without a workbook this element is missing altogether. Database, in contrast, is present
    // without text: the list of sections above has already shown that it exists.
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("ExcelFileOne"))
                    .firstChildElement(QStringLiteral("ExcelBase64"))
                    .isNull());
}

TEST_F(DocumentWriting, AnotherXmlParserReadsTheSameTree)
{
    *XCanvasSingleton::Instance().XShapeList = ObjectsOfEveryKind();
    // French writes a decimal comma, which makes the width printed by the script show the
    // culture's number format.
    XSingleton::Instance().provider = QLocale(QStringLiteral("fr-FR"));
    const QByteArray bytes = Save();
    const QString path = folder.filePath(QStringLiteral("saved.labelxml"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as T\n"
                                 "r = T.parse(sys.argv[1]).getroot()\n"
                                 "s = r.find('FixedPage/ShapeList')\n"
                                 "print(r.find('Culture').text)\n"
                                 "print(' '.join(x.find('ShapeType').text for x in s.findall('XShape')))\n"
                                 "print(s.find('XShape/TextValue').text)\n"
                                 "print(s.find('XShape/width').text)\n"),
                  path});
    // Also false when the interpreter can't be started, so the test stops before it reads output
    // that isn't there.
    ASSERT_TRUE(python.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    // Each print ends with a line feed, so the split has an empty last entry after the four
    // expected lines. The text printed third must not contain a line break of its own.
    ASSERT_GE(lines.size(), 4) << python.readAllStandardError().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("fr-FR"));
    // The kinds appear in list order although the z-indexes fall along the list, so saving doesn't
    // sort the objects.
    EXPECT_EQ(lines[1], QStringLiteral("XBarcode XText XImage XLine XRectangle XEllipse"));
    EXPECT_EQ(lines[2], XCanvasSingleton::Instance().XShapeList->at(0)->TextValue);
    EXPECT_EQ(lines[3], QStringLiteral("151,123456789012"));
}

TEST_F(DocumentWriting, ZIndexesAreRenumberedInStackingOrder)
{
    // In the first case 5 is lowest, then 35, then 40, so 35 becomes 20, 5 becomes 0 and 40 stays.
    // Equal indexes keep their list order. The largest int beside -50 catches an ordering that
    // subtracts and overflows.
    const struct {
        QList<int> before;
        QList<int> after;
    } cases[] = {
        {{35, 5, 40}, {20, 0, 40}},
        {{0, 5, 10}, {0, 20, 40}},
        {{7, 7}, {0, 20}},
        {{-50, 2147483647, 3}, {0, 40, 20}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        XShapeCollection shapes;
        for (int z : c.before) {
            shapes.append(std::make_shared<XRectangle>());
            shapes.back()->zIndex = z;
        }
        // Holds the same pointers, to show afterwards that the numbers changed while the list kept
        // its order.
        const XShapeCollection order = shapes;
        DocumentWriter::ReAssignZIndexInLabel(shapes);
        QList<int> after;
        for (const auto& shape : shapes)
            after.append(shape->zIndex);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(shapes, order);
    }
    EXPECT_EQ(DocumentWriter::GetHighestZIndexInLabel({}), 20);
    auto below = std::make_shared<XRectangle>();
    below->zIndex = -5;
    // A highest index of -5 gives 20, not 15, so a result below the first step can't arise from
    // negative indexes.
    EXPECT_EQ(DocumentWriter::GetHighestZIndexInLabel({below}), 20);
}

TEST_F(DocumentWriting, WhatIsLeftOut)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto rectangle = std::make_shared<XRectangle>();
    rectangle->TextValue = QString(); // null texts are not written
    rectangle->Align = QString();
    *canvas.XShapeList = {rectangle};
    XSingleton::Instance().CounterList[0]->Prefix = QString();
    XSingleton::Instance().CounterList[0]->CustomPadChar = QStringLiteral("");
    // Without a background object its elements disappear, so LabelUnits is followed directly by
    // PageColumns.
    canvas.LabelBackground.reset();

    const QDomElement root = Parsed(Save()).documentElement();
    const QStringList page = ChildNames(root.firstChildElement(QStringLiteral("FixedPage")));
    const qsizetype units = page.indexOf(QStringLiteral("LabelUnits"));
    // indexOf gives -1 for a missing name, and the next line would then look at the first child
    // instead.
    ASSERT_GE(units, 0);
    EXPECT_EQ(page[units + 1], QStringLiteral("PageColumns"));

    const QDomElement shape = root.firstChildElement(QStringLiteral("FixedPage"))
                                  .firstChildElement(QStringLiteral("ShapeList"))
                                  .firstChildElement(QStringLiteral("XShape"));
    const QStringList children = ChildNames(shape);
    EXPECT_EQ(children.front(), QStringLiteral("ShapeType"));
    for (const char* absent :
         {"flip", "ImageData", "OriginalImageData", "ImageVO", "ImageType", "TextValue", "Align",
          "fontTexturePaintFillOpacity", "fontTextureFileName", "fontTextureImageData", "FontName", "BarcodeName"})
        EXPECT_FALSE(children.contains(QString::fromLatin1(absent))) << absent;
    // Every number, flag and colour is written whatever the kind; texts only when set.
    for (const char* present : {"BarcodeCheck", "BarcodeFontColor", "BarcodePointSize", "roundRectRadiusX",
                                "embellishChar", "forcedColoring", "TextType", "embellishCategory"})
        EXPECT_TRUE(children.contains(QString::fromLatin1(present))) << present;
    // A new rectangle's barcode, font, picture and style texts are null: eleven besides the two cleared.
    EXPECT_EQ(children.size(), 1 + 60 - 2 - 11);
    const QDomElement counter = root.firstChildElement(QStringLiteral("Counter")).firstChildElement();
    // Prefix is null and has no element; CustomPadChar is not null and has one.
    EXPECT_TRUE(counter.firstChildElement(QStringLiteral("Prefix")).isNull());
    EXPECT_FALSE(counter.firstChildElement(QStringLiteral("CustomPadChar")).isNull());
}

TEST_F(DocumentWriting, ThePosterSaveModeWritesPictureDataEmpty)
{
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // A 7 x 7 picture, unlike the 4 x 3 and 2 x 2 ones held in the document, so the bytes read
    // back tell where they came from.
    const QByteArray packaged = PngBytes(7, 7, Qt::cyan);
    const QString pictures = folder.filePath(QStringLiteral("Images"));
    QDir().mkpath(pictures);
    ASSERT_TRUE(WriteFile(pictures + QStringLiteral("/shipped.png"), packaged));

    auto picture = std::make_shared<XImage>();
    SetEveryField(*picture, 1);
    // The name has to match the file just written, since it is the key by which the reader finds
    // the picture.
    picture->ImageFileName = QStringLiteral("shipped.png");
    *canvas.XShapeList = {picture};
    canvas.LabelBackground->SetFileStream(StreamOver(PngBytes(2, 2, Qt::red)));
    canvas.LabelBackground->BackgroundFileName = QStringLiteral("shipped.png");
    app.POSTERAPPSEPCIALSAVEMODE = true;
    const QByteArray bytes = Save();
    // Switched off before the document is opened, so the read below runs in the normal mode and
    // depends on the file alone.
    app.POSTERAPPSEPCIALSAVEMODE = false;
    const QDomElement root = Parsed(bytes).documentElement();
    const QDomElement shape = root.firstChildElement(QStringLiteral("FixedPage"))
                                  .firstChildElement(QStringLiteral("ShapeList"))
                                  .firstChildElement(QStringLiteral("XShape"));
    EXPECT_EQ(shape.firstChildElement(QStringLiteral("ImageData")).text(), QString());
    // A missing element also has an empty text, so this line is what proves that the element was
    // written.
    EXPECT_FALSE(shape.firstChildElement(QStringLiteral("ImageData")).isNull());
    EXPECT_EQ(shape.firstChildElement(QStringLiteral("OriginalImageData")).text(), QString());
    // The texture keeps its data in this mode; the object's two pictures and the label background
    // are the ones emptied.
    EXPECT_FALSE(shape.firstChildElement(QStringLiteral("fontTextureImageData")).text().isEmpty());
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("FixedPage"))
                    .firstChildElement(QStringLiteral("LabelBackgroundImageData"))
                    .text()
                    .isEmpty());

    // Reading it takes both pictures from the package by name and keeps no first picture.
    testsupport::FakeMessageDialogs dialogs;
    auto options = DocumentFiles::DefaultReadOptions();
    // Points the reader at the test's own folder. The other options keep their defaults.
    options.pictures.folder = pictures;
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(folder.filePath("saved.labelxml")), host, options));
    const auto& read = dynamic_cast<const XImage&>(*canvas.XShapeList->at(0));
    EXPECT_EQ(ReadWhole(read.fileStream), packaged);
    EXPECT_FALSE(read.originalFileStream);
    EXPECT_EQ(ReadWhole(canvas.LabelBackground->fileStream), packaged);
}

TEST_F(DocumentWriting, TextsCarryWhatXmlCanHoldExactly)
{
    auto text = std::make_shared<XText>();
    // The literal is split after \x01 because the following b is a hex digit and would become part
    // of the escape. A lone surrogate and U+FFFF join the control character as things XML 1.0
    // can't hold, while the last character is a proper surrogate pair.
    text->TextValue = QStringLiteral("a\x01"
                                     "b\rc\r\nd\te ")
                      + QChar(0xD800) + QStringLiteral("f") + QChar(0xFFFF) + QStringLiteral("𝄞");
    text->FontName = QStringLiteral("  ");
    text->Align = QStringLiteral("");
    text->ECCLevel = QString();
    *XCanvasSingleton::Instance().XShapeList = {text};
    XSingleton::Instance().PeopleList = {std::make_shared<Value::PeopleVO>(QStringLiteral("<&>\"'"))};
    Save();
    testsupport::FakeMessageDialogs dialogs;
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(folder.filePath("saved.labelxml")), host));
    const XShape& read = *XCanvasSingleton::Instance().XShapeList->at(0);
    // The three characters that XML can't hold are dropped without a substitute: "a", 0x01, "b"
    // comes back as "ab". The single CR and the CR LF survive, although a parser would turn them
    // into LF if they stood in the text as they are.
    EXPECT_EQ(read.TextValue, QStringLiteral("ab\rc\r\nd\te f𝄞"));
    EXPECT_EQ(read.FontName, QStringLiteral("  "));
    EXPECT_FALSE(read.Align.isNull());
    EXPECT_TRUE(read.Align.isEmpty());
    EXPECT_TRUE(read.ECCLevel.isNull()); // not written, so the constructor's
    EXPECT_EQ(XSingleton::Instance().PeopleList.at(0)->Name, QStringLiteral("<&>\"'"));
}

TEST_F(DocumentWriting, AFailedSaveKeepsTheOldFile)
{
    const QString path = folder.filePath(QStringLiteral("kept.labelxml"));
    ASSERT_TRUE(WriteFile(path, "the previous document"));
    // The folder "missing" doesn't exist, so a reason has to come back; an empty optional would
    // mean success.
    EXPECT_TRUE(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(folder.filePath("missing/x.labelxml")), host));

    // A large document whose writing runs into the file size limit part way.
    auto picture = std::make_shared<XImage>();
    SetEveryField(*picture, 1);
    // One MiB of stream data, sixteen times the limit set below, so the save fails while writing
    // and not at the start.
    picture->SetFileStream(StreamOver(QByteArray(1 << 20, 'x')));
    *XCanvasSingleton::Instance().XShapeList = {picture};
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write returns an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit and keeps the hard one, so the old value can be restored without
    // special rights.
    const rlimit small{64 * 1024, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is stored and checked later, so the limit and the signal handler are restored
    // even when the test fails.
    const std::optional<QString> error = DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(error);
    EXPECT_EQ(ReadFile(path), QByteArray("the previous document"));
    // The failed save must not leave a partial or temporary file behind. This check has to come
    // before the call of Save below, which adds a file of its own.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{QStringLiteral("kept.labelxml")}));

    // A small document on a disk that fills up: the last bytes sit in a buffer until the file is complete,
    // and the disk refuses them there.
    *XCanvasSingleton::Instance().XShapeList = {};
    // Measures the small document. With one byte less than this the disk accepts all but the last
    // byte, the hardest case to notice; 0 and 10 fail near the start.
    const qsizetype smallSize = Save().size();
    for (const long long room : {0LL, 10LL, static_cast<long long>(smallSize) - 1}) {
        SCOPED_TRACE(room);
        std::optional<QString> full;
        {
            // The inner block ends the full disk before the result is checked and the old file is
            // read.
            testsupport::FullDisk disk(folder.path(), room);
            full = DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host);
        }
        EXPECT_EQ(full, testsupport::FullDisk::Reason());
        EXPECT_EQ(ReadFile(path), QByteArray("the previous document"));
    }
    QFile::remove(folder.filePath(QStringLiteral("saved.labelxml")));

    // A save that succeeds replaces the whole file.
    ASSERT_TRUE(WriteFile(path, QByteArray(2 << 20, 'y')));
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host), std::nullopt);
    // The old file was 2 MiB of filler, longer than the new document. Ending with the closing tag
    // shows that no old bytes are left behind it.
    EXPECT_TRUE(ReadFile(path).endsWith("</Tagwright>\n"));
}

} // namespace
