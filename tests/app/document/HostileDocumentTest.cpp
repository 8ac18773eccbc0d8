// Hostile documents, each a few hundred bytes or generated here: every one opens with its own handling (kept
// to the designer's bounds, with a warning naming what was changed or left out) within a stated memory bound
// measured in this process; pictures that cannot be embedded and characters XML cannot carry are told at save.
#include "DocumentTesting.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "canvas/XImage.h"
#include "canvas/XText.h"
#include "support/FakeDialogs.h"
#include "templates/LabelDataSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <limits>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;
using namespace documenttest;
using Util::XSingleton;

// The most a hostile open may add to the process's peak memory.
constexpr long MemoryBoundKiB = 256 * 1024;

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray Document(const QString& fixedPage, const QString& shapes = {}, const QString& properties = {})
{
    // The reader takes the first element of a name: the given ones come before the defaults.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tagwright><Culture/><FixedPage>") + fixedPage
            + QStringLiteral("<LabelWidth>4</LabelWidth><LabelHeight>3</LabelHeight><PageColumns>2</PageColumns>")
            + QStringLiteral("<PageRows>4</PageRows><PageWidth>8.5</PageWidth><PageHeight>11</PageHeight>")
            + QStringLiteral("<ShapeList>") + shapes + QStringLiteral("</ShapeList></FixedPage><AppProperties>")
            + properties
            + QStringLiteral("<Internals><CurrentZIndex>40</CurrentZIndex></Internals></AppProperties><PeopleList/>")
            + QStringLiteral("</Tagwright>"))
        .toUtf8();
}

QString Text(const QString& value, int z = 0)
{
    return QStringLiteral("<XShape><ShapeType>XText</ShapeType><TextValue>%1</TextValue><zIndex>%2</zIndex></XShape>")
        .arg(value)
        .arg(z);
}

QString Picture(const QString& name, const QByteArray& png)
{
    return QStringLiteral("<XShape><ShapeType>XImage</ShapeType><ImageFileName>%1</ImageFileName>"
                          "<ImageData>%2</ImageData></XShape>")
        .arg(name, QString::fromLatin1(png.toBase64()));
}

class HostileDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplicationState();
        options = DocumentFiles::DefaultReadOptions();
        options.pictures.folder = folder.filePath(QStringLiteral("Images"));
    }

    bool Open(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("hostile.labelxml"));
        EXPECT_TRUE(WriteFile(path, bytes));
        return DocumentFiles::OpenLabelXML(platform::StorageFile(path), host, options);
    }

    QTemporaryDir folder;
    testsupport::FakeMessageDialogs dialogs;
    FakeHost host;
    DocumentReader::ReadOptions options;
};

TEST_F(HostileDocument, EachOpensWithinTheDesignersBoundsAndSaysWhatItChanged)
{
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    const auto defaultTemplate = Data::LabelDataSource::GetItem(QString::fromLatin1(DocumentReader::DefaultTemplateId));
    ASSERT_TRUE(defaultTemplate && defaultTemplate->LabelVO() && defaultTemplate->PageVO());
    const QString longText(XText::MaxTextLength + 5000, QLatin1Char('x'));
    const QByteArray picture = PngBytes(40, 40, Qt::red); // 6,400 bytes decoded

    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 budget; // pixel memory the document's pictures may take
        QString warning; // a part of the one warning shown, or empty for none
        std::function<void()> check;
    };
    const Case cases[] = {
        {"huge divisions",
         Document({}, {}, QStringLiteral("<DivisionsPerInch>2000000000</DivisionsPerInch>")),
         DocumentPictures::DocumentDecodeBudgetBytes,
         {},
         [&] { EXPECT_EQ(app.DivisionsPerInch, 10); }},
        {"huge divisions per centimetre",
         Document({}, {},
                  QStringLiteral("<DivisionsPerInch>30000</DivisionsPerInch>"
                                 "<SingletonUnits>Centimeters</SingletonUnits>")),
         DocumentPictures::DocumentDecodeBudgetBytes,
         {},
         [&] { EXPECT_EQ(app.DivisionsPerInch, 5); }},
        {"100,000-inch label", Document(QStringLiteral("<LabelWidth>100000</LabelWidth>")),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("The label size in this file lies outside"),
         [&] {
             EXPECT_EQ(app.LabelVO->Width, defaultTemplate->LabelVO()->Width);
             EXPECT_EQ(app.LabelVO->Height, defaultTemplate->LabelVO()->Height);
             EXPECT_EQ(app.PageVO->Width, 8.5); // the sheet was in bounds and stays
         }},
        {"sheet of 2^31 rows", Document(QStringLiteral("<PageRows>2147483647</PageRows>")),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("The sheet size in this file"),
         [&] { EXPECT_EQ(app.PageVO->Rows, defaultTemplate->PageVO()->Rows); }},
        {"z-indexes near 2^31",
         Document({}, Text(QStringLiteral("top"), 2147483647) + Text(QStringLiteral("below"), 2147483600)),
         DocumentPictures::DocumentDecodeBudgetBytes,
         {},
         [&] {
             ASSERT_EQ(canvas.XShapeList->size(), 2);
             // The stacking order stays, the values move far from the limit, and new objects go on top.
             EXPECT_EQ(canvas.XShapeList->at(0)->zIndex, 20);
             EXPECT_EQ(canvas.XShapeList->at(1)->zIndex, 0);
             const int next = DocumentWriter::TakeTopZIndex(canvas.CurrentZIndex, *canvas.XShapeList);
             EXPECT_GT(next, 20);
             EXPECT_GT(canvas.CurrentZIndex, next);
         }},
        {"pictures over the budget",
         Document({}, Picture(QStringLiteral("one.png"), picture) + Picture(QStringLiteral("two.png"), picture)
                          + Picture(QStringLiteral("three.png"), picture)),
         2 * 40 * 40 * 4, QStringLiteral("These pictures were left out"),
         [&] {
             ASSERT_EQ(canvas.XShapeList->size(), 3);
             EXPECT_TRUE(std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(0))->bitmapImage);
             EXPECT_TRUE(std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(1))->bitmapImage);
             EXPECT_FALSE(std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(2))->bitmapImage);
             EXPECT_TRUE(dialogs.shown.value(0).contains(QStringLiteral("three.png")));
             EXPECT_FALSE(dialogs.shown.value(0).contains(QStringLiteral("two.png")));
         }},
        {"over-long text", Document({}, Text(longText)), DocumentPictures::DocumentDecodeBudgetBytes,
         QStringLiteral("A text longer than 100000 characters"),
         [&] { EXPECT_EQ(canvas.XShapeList->at(0)->TextValue, longText.left(XText::MaxTextLength)); }},
        {"over-long text ending in a surrogate pair",
         Document({}, Text(QString(XText::MaxTextLength - 1, QLatin1Char('y')) + QStringLiteral("\U0001F600z"))),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("was cut"),
         [&] {
             // Never half a character.
             EXPECT_EQ(canvas.XShapeList->at(0)->TextValue, QString(XText::MaxTextLength - 1, QLatin1Char('y')));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetApplicationState();
        dialogs.shown.clear();
        options.pictures.decodeBudgetBytes = c.budget;
        const long before = PeakKiB();
        ASSERT_TRUE(Open(c.bytes));
        EXPECT_LE(PeakKiB() - before, MemoryBoundKiB);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown.front().contains(c.warning)) << dialogs.shown.front().toStdString();
        }
        c.check();
    }
}

// A stream that reports the size of a picture too large to embed, without holding its bytes.
std::shared_ptr<QIODevice> OversizedStream(const QString& path)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(DocumentPictures::MaxPictureBytes + 1))
            return nullptr; // sparse: costs no disk
    }
    auto stream = std::make_shared<QFile>(path);
    stream->open(QIODevice::ReadOnly);
    return stream;
}

TEST_F(HostileDocument, APictureThatCannotBeEmbeddedFailsTheSaveAndKeepsTheFile)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto picture = std::make_shared<XImage>();
    picture->ImageFileName = QStringLiteral("poster.tif");
    picture->SetImage(std::make_shared<QImage>(2, 2, QImage::Format_ARGB32),
                      OversizedStream(folder.filePath(QStringLiteral("big.bin"))));
    ASSERT_TRUE(picture->fileStream);
    *canvas.XShapeList = {picture};
    const QString path = folder.filePath(QStringLiteral("saved.labelxml"));
    ASSERT_TRUE(WriteFile(path, "the earlier save"));

    const std::optional<QString> error = DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("\"poster.tif\" is larger than the 64 MiB"))) << error->toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("the earlier save"));
}

TEST_F(HostileDocument, CharactersXmlCannotCarryAreDroppedAndNamedTheRestIsSaved)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto text = std::make_shared<XText>();
    text->TextValue = QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b") + QChar(0xFFFE) + QStringLiteral("c")
                      + QChar(0xD800) + QStringLiteral("d\U0001F600") + QChar(0x0001);
    *canvas.XShapeList = {text};
    const QString path = folder.filePath(QStringLiteral("saved.labelxml"));
    DocumentWriter::WriteReport report;
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host, &report), std::nullopt);
    EXPECT_EQ(report.droppedCharacters, (QList<char32_t>{0x0001, 0xFFFE, 0xD800}));
    const QString message = DocumentWriter::DroppedCharactersMessage(report.droppedCharacters);
    EXPECT_TRUE(message.contains(QStringLiteral("U+0001, U+FFFE, U+D800"))) << message.toStdString();
    EXPECT_TRUE(DocumentWriter::DroppedCharactersMessage({}).isEmpty());

    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(path), host, options));
    EXPECT_EQ(canvas.XShapeList->at(0)->TextValue, QStringLiteral("abcd\U0001F600"));
}

TEST_F(HostileDocument, NewObjectsNeverWrapTheirZIndex)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto low = std::make_shared<XText>();
    low->zIndex = std::numeric_limits<int>::max() - 60;
    auto high = std::make_shared<XText>();
    high->zIndex = std::numeric_limits<int>::max() - 40;
    *canvas.XShapeList = {high, low};
    int current = std::numeric_limits<int>::max() - 20;
    for (int i = 0; i < 5; ++i) {
        const int taken = DocumentWriter::TakeTopZIndex(current, *canvas.XShapeList);
        for (const auto& shape : *canvas.XShapeList)
            EXPECT_GT(taken, shape->zIndex);
        auto added = std::make_shared<XText>();
        added->zIndex = taken;
        canvas.XShapeList->append(added);
    }
    EXPECT_LT(low->zIndex, high->zIndex);
    EXPECT_LT(current, std::numeric_limits<int>::max() / 2);
}

} // namespace
