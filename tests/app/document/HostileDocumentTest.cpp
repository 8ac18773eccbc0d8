// Hostile documents, each a few hundred bytes or generated here: every one opens with its own handling (kept
// to the designer's bounds, with a warning naming what was changed or left out) within a stated memory bound
// measured in this process; pictures that cannot be embedded and characters XML cannot carry are told at save.
#include "DocumentTesting.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentReadError.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "support/FakeDialogs.h"
#include "support/PictureHeaders.h"
#include "templates/LabelDataSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace Rad::Iviru;
using namespace Rad::Iviru::XCanvas;
using namespace documenttest;
using Util::XSingleton;

// The most a hostile open may add to the process's peak memory.
constexpr long MemoryBoundKiB = 256 * 1024;

// getrusage gives the highest resident size since the process started, in KiB on Linux. It never
// falls, so two readings differ only by how far the work between them pushed the peak beyond what
// earlier work had already reached.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The arguments are pasted in as ready markup without escaping. fixedPage goes ahead of the
// default sizes, so passing "<LabelWidth>NaN</LabelWidth>" puts that value before the default 4
// and leaves the height, sheet and grid as they are; properties likewise stands before Internals.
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

// The value is neither escaped nor protected from the second arg call, so it must hold no markup
// and no "%2", which would be replaced by z.
QString Text(const QString& value, int z = 0)
{
    return QStringLiteral("<XShape><ShapeType>XText</ShapeType><TextValue>%1</TextValue><zIndex>%2</zIndex></XShape>")
        .arg(value)
        .arg(z);
}

// The numbers are strings so that a case controls the exact spelling, such as 1e308 or a negative
// size. The single multi-argument arg call fills all places in one pass.
QString Box(const QString& type, const QString& x, const QString& y, const QString& width, const QString& height)
{
    return QStringLiteral("<XShape><ShapeType>%1</ShapeType><x>%2</x><y>%3</y><width>%4</width><height>%5</height>"
                          "</XShape>")
        .arg(type, x, y, width, height);
}

QString Picture(const QString& name, const QByteArray& png)
{
    return QStringLiteral("<XShape><ShapeType>XImage</ShapeType><ImageFileName>%1</ImageFileName>"
                          "<ImageData>%2</ImageData></XShape>")
        .arg(name, QString::fromLatin1(png.toBase64()));
}

// GoogleTest builds a new fixture for each test, so the folder, the recorded dialogs and the
// options start fresh. The label and the shapes live in singletons that outlast the fixture, which
// is why SetUp resets them separately.
class HostileDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplicationState();
        // The tests start from the options DocumentFiles hands out and change only what they need.
        // The picture folder moves into the temporary directory, so nothing is placed in a real
        // one.
        options = DocumentFiles::DefaultReadOptions();
        options.pictures.folder = folder.filePath(QStringLiteral("Images"));
    }

    // Goes through a real file and DocumentFiles, so that warnings reach the dialogs as well. Each
    // call overwrites the same path. The write is checked with EXPECT, because ASSERT cannot be
    // used in a function that returns a value.
    bool Open(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("hostile.labelxml"));
        EXPECT_TRUE(WriteFile(path, bytes));
        return DocumentFiles::OpenLabelXML(platform::StorageFile(path), host, options);
    }

    // QTemporaryDir deletes the directory with its contents when the fixture goes; as the first
    // member it is destroyed last.
    QTemporaryDir folder;
    // The messages add up in shown until a test clears it, so a test that opens several documents
    // has to clear it before counting.
    testsupport::FakeMessageDialogs dialogs;
    FakeHost host;
    // Changes made here last for the rest of the test, so a loop over cases must set again
    // whatever differs from case to case.
    DocumentReader::ReadOptions options;
};

TEST_F(HostileDocument, EachOpensWithinTheDesignersBoundsAndSaysWhatItChanged)
{
    XSingleton& app = XSingleton::Instance();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // Sizes out of bounds are expected to fall back to this template. The checks compare with its
    // values and dereference both objects, so their presence is asserted first.
    const auto defaultTemplate = Data::LabelDataSource::GetItem(QString::fromLatin1(DocumentReader::DefaultTemplateId));
    ASSERT_TRUE(defaultTemplate && defaultTemplate->LabelVO() && defaultTemplate->PageVO());
    // Lengths count UTF-16 units. The surrogate case below puts its emoji's two units on either
    // side of the limit: 99,999 letters, then the high half as unit 100,000 and the low half just
    // past it. A plain cut at 100,000 would keep the high half alone, so the expected text ends
    // one unit earlier.
    const QString longText(XText::MaxTextLength + 5000, QLatin1Char('x'));
    const QByteArray picture = PngBytes(40, 40, Qt::red); // 6,400 bytes decoded

    // check runs after the document has been opened, so it sees the resulting state. It is the
    // place for expectations that fit one case only; the loop covers the return value, the memory
    // and the warning.
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 budget; // pixel memory the document's pictures may take
        QString warning; // a part of the one warning shown, or empty for none
        std::function<void()> check;
    };
    // The lambdas capture by reference and read app.LabelVO and the shape list only when called,
    // so they follow objects replaced by a reset or an open. NaN has its own case because each
    // ordered comparison with it is false: a test of the form "below the minimum or above the
    // maximum" would let it pass. 1e400 lies beyond the largest double, about 1.8e308.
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
             // Both sides are compared with the template although only the width is out of range:
             // the label size is taken or replaced as a pair.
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
             // The list keeps the order of the file, so "top" stays at index 0 even though it is
             // stacked above "below". The new values are spaced by rank: the lowest gets 0 and the
             // next 20, and the old distance of 47 is not kept.
             ASSERT_EQ(canvas.XShapeList->size(), 2);
             // The stacking order stays, the values move far from the limit, and new objects go on top.
             EXPECT_EQ(canvas.XShapeList->at(0)->zIndex, 20);
             EXPECT_EQ(canvas.XShapeList->at(1)->zIndex, 0);
             // CurrentZIndex is passed by reference and moved past the value handed out, so that
             // the next object can go higher still.
             const int next = DocumentWriter::TakeTopZIndex(canvas.CurrentZIndex, *canvas.XShapeList);
             EXPECT_GT(next, 20);
             EXPECT_GT(canvas.CurrentZIndex, next);
         }},
        {"pictures over the budget",
         Document({}, Picture(QStringLiteral("one.png"), picture) + Picture(QStringLiteral("two.png"), picture)
                          + Picture(QStringLiteral("three.png"), picture)),
         2 * 40 * 40 * 4, QStringLiteral("These pictures are not shown"),
         [&] {
             // One picture takes 40 x 40 x 4 = 6,400 bytes and the budget is 12,800, so the first
             // two use it up exactly and the third is refused. A budget that is met but not
             // exceeded must still admit the picture. The refused one stays in the list as an
             // object without a bitmap.
             ASSERT_EQ(canvas.XShapeList->size(), 3);
             EXPECT_TRUE(std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(0))->bitmapImage);
             EXPECT_TRUE(std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(1))->bitmapImage);
             const auto refused = std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(2));
             EXPECT_FALSE(refused->bitmapImage);
             EXPECT_EQ(ReadWhole(refused->fileStream), picture) << "kept for the next save";
             EXPECT_TRUE(dialogs.shown.value(0).contains(QStringLiteral("three.png")));
             EXPECT_FALSE(dialogs.shown.value(0).contains(QStringLiteral("two.png")));
         }},
        {"label width NaN", Document(QStringLiteral("<LabelWidth>NaN</LabelWidth>")),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("The label size in this file lies outside"),
         [&] { EXPECT_EQ(app.LabelVO->Width, defaultTemplate->LabelVO()->Width); }},
        {"label height -Infinity", Document(QStringLiteral("<LabelHeight>-Infinity</LabelHeight>")),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("The label size in this file lies outside"),
         [&] { EXPECT_EQ(app.LabelVO->Height, defaultTemplate->LabelVO()->Height); }},
        {"sheet width 1e400", Document(QStringLiteral("<PageWidth>1e400</PageWidth>")),
         DocumentPictures::DocumentDecodeBudgetBytes, QStringLiteral("The sheet size in this file"),
         [&] { EXPECT_EQ(app.PageVO->Width, defaultTemplate->PageVO()->Width); }},
        {"objects at 1e308 and of negative size",
         Document({}, Box(QStringLiteral("XText"), QStringLiteral("1e308"), QStringLiteral("-1e308"),
                          QStringLiteral("1e308"), QStringLiteral("-1e308"))
                          + Box(QStringLiteral("XRectangle"), QStringLiteral("100"), QStringLiteral("50"),
                                QStringLiteral("-40"), QStringLiteral("30"))
                          + Box(QStringLiteral("XLine"), QStringLiteral("10"), QStringLiteral("50"),
                                QStringLiteral("40"), QStringLiteral("-30"))
                          + Box(QStringLiteral("XEllipse"), QStringLiteral("-20"), QStringLiteral("-5"),
                                QStringLiteral("40"), QStringLiteral("30"))),
         DocumentPictures::DocumentDecodeBudgetBytes,
         QStringLiteral("3 objects in this file lie outside the positions"),
         [&] {
             // Three of the four objects count as changed: the text with its extreme values, the
             // rectangle with a negative width and the line with a negative height. The ellipse
             // has a negative position only, which is allowed, so it must not add to the number in
             // the warning.
             ASSERT_EQ(canvas.XShapeList->size(), 4);
             for (const auto& shape : *canvas.XShapeList) {
                 EXPECT_LE(std::abs(shape->x), 9600);
                 EXPECT_LE(std::abs(shape->y), 9600);
                 EXPECT_GE(shape->width, 0);
                 EXPECT_LE(shape->width, 9600);
                 EXPECT_GE(shape->height, 0);
                 EXPECT_LE(shape->height, 9600);
             }
             // A negative side is the same box turned, as a drag leaves it; a line across one axis flips.
             const XShape& rectangle = *canvas.XShapeList->at(1);
             // The width of -40 from x = 100 spans 60 to 100, so x becomes 60 and the width 40; y
             // and height stay.
             EXPECT_EQ(QRectF(rectangle.x, rectangle.y, rectangle.width, rectangle.height), QRectF(60, 50, 40, 30));
             const auto line = std::dynamic_pointer_cast<XLine>(canvas.XShapeList->at(2));
             // The line ran from (10, 50) to (50, 20). Its box becomes y = 50 - 30 = 20 with
             // height 30, which alone would describe the other diagonal; the flip keeps the line
             // rising as it did.
             EXPECT_EQ(QRectF(line->x, line->y, line->width, line->height), QRectF(10, 20, 40, 30));
             EXPECT_EQ(line->flip, 1);
             // Left of and above the label is a place the designer offers.
             const XShape& ellipse = *canvas.XShapeList->at(3);
             EXPECT_EQ(QRectF(ellipse.x, ellipse.y, ellipse.width, ellipse.height), QRectF(-20, -5, 40, 30));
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
        // The state is global, so without this a case could pass on values left by the one before
        // it.
        ResetApplicationState();
        dialogs.shown.clear();
        options.pictures.decodeBudgetBytes = c.budget;
        // Read after all the case documents have been built, so that their own bytes do not count
        // towards the open.
        const long before = PeakKiB();
        ASSERT_TRUE(Open(c.bytes));
        EXPECT_LE(PeakKiB() - before, MemoryBoundKiB);
        // An empty warning is a demand for silence: the divisions and the z-indexes are put right
        // without a dialog.
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(QLatin1Char('|')).toStdString();
        } else {
            // Must be an ASSERT, since front() on an empty list is undefined. Exactly one dialog
            // is expected however many things were changed.
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown.front().contains(c.warning)) << dialogs.shown.front().toStdString();
        }
        // An ASSERT that fails inside the lambda leaves only the lambda; the loop then goes on
        // with the next case.
        c.check();
    }
}

// A stream that reports the size of a picture too large to embed, without holding its bytes.
std::shared_ptr<QIODevice> OversizedStream(const QString& path)
{
    {
        // One byte over the limit is the smallest size that must be refused. The inner scope
        // closes this handle before the file is opened again for reading. On failure the caller
        // gets null and asserts on it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(DocumentPictures::MaxPictureBytes + 1))
            return nullptr; // sparse: costs no disk
    }
    auto stream = std::make_shared<QFile>(path);
    stream->open(QIODevice::ReadOnly);
    return stream;
}

// SaveLabelXMLFile returns nullopt on success and the message for the user on failure, so a value
// is what this test wants.
TEST_F(HostileDocument, APictureThatCannotBeEmbeddedFailsTheSaveAndKeepsTheFile)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto picture = std::make_shared<XImage>();
    picture->ImageFileName = QStringLiteral("poster.tif");
    // The bitmap itself is small and valid. Only the stream with the original bytes is too large,
    // so the refusal has to come from the stream's size.
    picture->SetImage(std::make_shared<QImage>(2, 2, QImage::Format_ARGB32),
                      OversizedStream(folder.filePath(QStringLiteral("big.bin"))));
    ASSERT_TRUE(picture->fileStream);
    *canvas.XShapeList = {picture};
    const QString path = folder.filePath(QStringLiteral("saved.labelxml"));
    // Known content at the target shows whether a failing save touches it: if the file were
    // truncated or partly written before the picture was checked, the last comparison would
    // differ.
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
    // U+0001 and U+FFFE lie outside the characters of XML 1.0, and 0xD800 is a high surrogate with
    // no low one after it. The emoji is a proper pair and must survive, so surrogates have to be
    // judged in pairs and not unit by unit.
    text->TextValue = QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b") + QChar(0xFFFE) + QStringLiteral("c")
                      + QChar(0xD800) + QStringLiteral("d\U0001F600") + QChar(0x0001);
    *canvas.XShapeList = {text};
    const QString path = folder.filePath(QStringLiteral("saved.labelxml"));
    DocumentWriter::WriteReport report;
    // Dropping characters does not fail the save; the report is the only way the caller learns of
    // it.
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(path), host, &report), std::nullopt);
    // U+0001 occurs twice in the text but is listed once, and the order is that of first
    // appearance.
    EXPECT_EQ(report.droppedCharacters, (QList<char32_t>{0x0001, 0xFFFE, 0xD800}));
    const QString message = DocumentWriter::DroppedCharactersMessage(report.droppedCharacters);
    EXPECT_TRUE(message.contains(QStringLiteral("U+0001, U+FFFE, U+D800"))) << message.toStdString();
    EXPECT_TRUE(DocumentWriter::DroppedCharactersMessage({}).isEmpty());

    // Reading the file back also shows that the result is well-formed, as an XML reader rejects a
    // forbidden character.
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(path), host, options));
    EXPECT_EQ(canvas.XShapeList->at(0)->TextValue, QStringLiteral("abcd\U0001F600"));
}

TEST_F(HostileDocument, NewObjectsNeverWrapTheirZIndex)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    auto low = std::make_shared<XText>();
    // The shapes sit 60 and 40 below the largest int and the counter 20 below it, so handing out
    // five more values by plain addition would soon overflow, which is undefined for a signed int.
    // The list holds high before low, so a renumbering that went by list position would turn the
    // stacking round.
    low->zIndex = std::numeric_limits<int>::max() - 60;
    auto high = std::make_shared<XText>();
    high->zIndex = std::numeric_limits<int>::max() - 40;
    *canvas.XShapeList = {high, low};
    int current = std::numeric_limits<int>::max() - 20;
    for (int i = 0; i < 5; ++i) {
        // current is changed through a reference, and the shapes may be renumbered through the
        // shared pointers in the list. low and high point at those same shapes, so the comparison
        // after the loop sees their new values.
        const int taken = DocumentWriter::TakeTopZIndex(current, *canvas.XShapeList);
        // Has to run before the new shape is appended, as taken would otherwise be compared with
        // itself.
        for (const auto& shape : *canvas.XShapeList)
            EXPECT_GT(taken, shape->zIndex);
        auto added = std::make_shared<XText>();
        added->zIndex = taken;
        canvas.XShapeList->append(added);
    }
    EXPECT_LT(low->zIndex, high->zIndex);
    // The counter must have come down far from its start near the limit; merely not wrapping
    // within five rounds would not be enough.
    EXPECT_LT(current, std::numeric_limits<int>::max() / 2);
}

// The text of every element of that name in a saved document, in order.
QStringList ElementTexts(const QByteArray& xml, const QString& name)
{
    QStringList texts;
    // Matches only elements without attributes or children. The opening "<" belongs to the
    // pattern, so searching for ImageData does not also find OriginalImageData. Entities are not
    // decoded, which does not matter for the texts compared here.
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    for (auto match = element.globalMatch(QString::fromUtf8(xml)); match.hasNext();)
        texts.append(match.next().captured(1));
    return texts;
}

TEST_F(HostileDocument, PicturesThatDoNotDecodeAreNamedAndSavedBackUnchanged)
{
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    const QByteArray png = PngBytes(40, 40, Qt::blue);
    struct Case {
        const char* name;
        QString text; // as the document carries it
    };
    // Each text must come back letter for letter. The last case shows why saving cannot simply
    // encode the decoded bytes again: "*" and spaces are outside the Base64 alphabet and would be
    // lost. The BMP is a header alone, a few bytes that claim 30,000 x 30,000 = 900 million
    // pixels.
    const Case cases[] = {
        {"bytes that are no picture", QString::fromLatin1(QByteArray("\x01\x02 garbage, no picture \xff").toBase64())},
        {"a picture cut short", QString::fromLatin1(png.left(png.size() / 2).toBase64())},
        {"a picture over the decode limit", QString::fromLatin1(testsupport::BmpHeader(30000, 30000).toBase64())},
        {"text that is not Base64", QStringLiteral("not * Base64 at all")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetApplicationState();
        dialogs.shown.clear();
        // arg replaces every "%1", so the same text lands in three places here and in a fourth
        // with the background.
        const QString shapes =
            QStringLiteral("<XShape><ShapeType>XImage</ShapeType><ImageFileName>photo.jpg</ImageFileName>"
                           "<ImageData>%1</ImageData><OriginalImageData>%1</OriginalImageData></XShape>"
                           "<XShape><ShapeType>XText</ShapeType><TextValue>t</TextValue>"
                           "<fontTextureFileName>wood.png</fontTextureFileName>"
                           "<fontTextureImageData>%1</fontTextureImageData></XShape>")
                .arg(c.text);
        const QString background = QStringLiteral("<LabelBackgroundFileName>paper.png</LabelBackgroundFileName>"
                                                  "<LabelBackgroundImageData>%1</LabelBackgroundImageData>")
                                       .arg(c.text);
        ASSERT_TRUE(Open(Document(background, shapes)));

        // Four pictures fail, yet they share one dialog. An object's original is told apart by
        // "(original)", the texture goes by its file name and the background by a fixed phrase.
        ASSERT_EQ(dialogs.shown.size(), 1);
        const QString& warning = dialogs.shown.front();
        EXPECT_TRUE(warning.contains(QStringLiteral("cannot be decoded"))) << warning.toStdString();
        for (const char* name : {"photo.jpg, photo.jpg (original)", "wood.png", "the label background"})
            EXPECT_TRUE(warning.contains(QString::fromLatin1(name))) << name << ": " << warning.toStdString();
        ASSERT_EQ(canvas.XShapeList->size(), 2);
        const auto picture = std::dynamic_pointer_cast<XImage>(canvas.XShapeList->at(0));
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->bitmapImage);

        // Saved (the autosave writes the same way) and read back: the same text in every place.
        const QString saved = folder.filePath(QStringLiteral("saved.labelxml"));
        ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(saved), host), std::nullopt);
        const QByteArray written = ReadFile(saved);
        // Comparing with a list of one also requires that each element is written exactly once,
        // neither dropped nor doubled.
        for (const char* element :
             {"ImageData", "OriginalImageData", "fontTextureImageData", "LabelBackgroundImageData"})
            EXPECT_EQ(ElementTexts(written, QString::fromLatin1(element)), QStringList{c.text}) << element;
        dialogs.shown.clear();
        // A second round from the program's own output shows that the kept text does not change
        // with repeated saves.
        ASSERT_TRUE(Open(written));
        ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(saved), host), std::nullopt);
        EXPECT_EQ(ElementTexts(ReadFile(saved), QStringLiteral("ImageData")), QStringList{c.text});
    }
}

TEST_F(HostileDocument, APictureOverTheSizeLimitIsLeftOutAndNamed)
{
    // The 5,000 bytes appended to the large picture put it over 4,096 however well its single
    // colour compresses. They follow a complete PNG, so its size is what gets it refused; the 4 x
    // 4 picture stays far below.
    options.pictures.maxBytes = 4096;
    const QByteArray large = PngBytes(200, 200, Qt::green) + QByteArray(5000, 'x');
    ASSERT_TRUE(Open(Document({}, Picture(QStringLiteral("big.png"), large)
                                      + Picture(QStringLiteral("small.png"), PngBytes(4, 4, Qt::red)))));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.front().contains(QStringLiteral("left out, as each is larger than")))
        << dialogs.shown.front().toStdString();
    EXPECT_TRUE(dialogs.shown.front().contains(QStringLiteral("big.png")));
    EXPECT_FALSE(dialogs.shown.front().contains(QStringLiteral("small.png")));
}

// A document written piece by piece, so that the test itself never holds it.
bool WriteLargeDocument(const QString& path, qint64 pictureLetters)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // "@" marks where the picture's letters go. It must occur nowhere else in the document,
    // because the text is split at the first one found.
    const QByteArray document = Document({}, QStringLiteral("<XShape><ShapeType>XImage</ShapeType><ImageData>@"
                                                            "</ImageData></XShape>"));
    const qsizetype at = document.indexOf('@');
    file.write(document.left(at));
    const QByteArray chunk = QByteArray(1 << 20, 'A');
    // The last piece is cut to what remains, so the count is exact even when it is no multiple of
    // 1 MiB. "A" is a valid Base64 letter, so the content gives no reason of its own for a
    // refusal.
    for (qint64 left = pictureLetters; left > 0; left -= chunk.size())
        file.write(chunk.left(qsizetype(std::min<qint64>(left, chunk.size()))));
    file.write(document.mid(at + 1));
    return file.error() == QFileDevice::NoError;
}

TEST_F(HostileDocument, A200MegabytePictureIsRefusedBeforeItIsHeld)
{
    const QString path = folder.filePath(QStringLiteral("large.labelxml"));
    ASSERT_TRUE(WriteLargeDocument(path, qint64(200) << 20));
    // The bound further down is 200 MiB for one copy of the file plus 64 MiB for everything else.
    // A second copy would break it, and so would the picture decoded, at about 150 MiB, or its
    // text as UTF-16, at 400 MiB.
    const long before = PeakKiB();
    EXPECT_FALSE(DocumentFiles::OpenLabelXML(platform::StorageFile(path), host, options));
    // The file's bytes are read once; nothing that size is made from them.
    EXPECT_LE(PeakKiB() - before, 200 * 1024 + MemoryBoundKiB / 4);
    EXPECT_EQ(dialogs.shown.size(), 1);
}

QString Repeated(const QString& piece, int count)
{
    QString all;
    for (int i = 0; i < count; ++i)
        all += piece;
    return all;
}

// Whatever opens is autosaved and read back whole; one object more is refused, naming the limit. The limit is
// lowered here, as the sanitizers make 50,000 objects take minutes; the reader applies either the same way.
TEST_F(HostileDocument, AtTheObjectLimitADocumentRoundTripsThroughItsAutosave)
{
    // Pins the real default, which the lowered limit in the rest of the test would not notice.
    EXPECT_EQ(DocumentReader::ReadOptions().maxObjects, 50'000);
    options.maxObjects = 2'000;
    const int limit = 2'000;
    const QString rectangle = QStringLiteral("<XShape><ShapeType>XRectangle</ShapeType><x>5</x></XShape>");
    ASSERT_TRUE(Open(Document({}, Repeated(rectangle, limit))));
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    ASSERT_EQ(canvas.XShapeList->size(), limit);
    const QString autosave = folder.filePath(QStringLiteral("CurrentLabel.labelxml"));
    ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(autosave), host), std::nullopt);
    const QByteArray before = WrittenState(host);
    // Clears the shapes of the first open, so that the count and the comparison below can only be
    // met by what the autosave brings back.
    ResetApplicationState();
    ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(autosave), host, options));
    EXPECT_EQ(canvas.XShapeList->size(), limit);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both documents in full on a
    // failure.
    EXPECT_TRUE(WrittenState(host) == before) << "the recovered document differs";

    // LoadDocument is called directly because it throws the reason, where OpenLabelXML answers
    // with false. ADD_FAILURE is reached only if nothing was thrown.
    DocumentModel model = DocumentModel::ForReading(host.GetInternals());
    try {
        DocumentReader::LoadDocument(Document({}, Repeated(rectangle, limit + 1)), model, options);
        ADD_FAILURE() << "a document over the object limit opened";
    } catch (const DocumentReadError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("more than 2,000 objects")))
            << error.what();
    }
}

// A small file can grow when written: numbers written out in full, objects with all their values. A document
// opens only when its save would open again; the reason of a refusal names the limit.
TEST_F(HostileDocument, DocumentsOpenOnlyWhenTheirSaveWouldOpenAgain)
{
    // The room for a save is seven eighths of the limit for reading: 3.5 of 4 MiB, and 70,000 of
    // 80,000 elements.
    options.limits.maxBytes = qint64(4) << 20; // a save may take 3.5 MiB
    options.limits.maxElements = 80'000; // and 70,000 elements
    // 1e300 takes five characters in the file and 301 digits written out. With nine such values an
    // object grows by some 2,700 characters, and 1,000 objects by about 2.7 million, before their
    // tags and other values are added.
    QString numbers;
    for (const char* name : {"BarcodeFontSize", "BarcodePointSize", "FontSize", "StrokeThickness", "TextOpacity",
                             "roundRectRadiusX", "roundRectRadiusY", "gradientRatio", "fontgradientRatio"})
        numbers += QStringLiteral("<%1>1e300</%1>").arg(QString::fromLatin1(name));
    const QString grown = QStringLiteral("<XShape><ShapeType>XText</ShapeType>%1</XShape>").arg(numbers);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString refusal; // a part of the reason, or empty when the document opens
    };
    // At some 50 elements an object, 900 objects come to about 45,000 and pass, while 2,000 come
    // to about 100,000 and exceed the 70,000.
    const Case cases[] = {
        {"numbers under the limit", Document({}, Repeated(grown, 600)), {}},
        {"numbers over the limit", Document({}, Repeated(grown, 1000)), QStringLiteral("would take more than 3.5 MiB")},
        // An object of two elements is written with all its values, some 50 elements.
        {"objects under the limit",
         Document({}, Repeated(QStringLiteral("<XShape><ShapeType>XRectangle</ShapeType>"
                                              "</XShape>"),
                               900)),
         {}},
        {"objects over the limit",
         Document({}, Repeated(QStringLiteral("<XShape><ShapeType>XRectangle</ShapeType>"
                                              "</XShape>"),
                               2000)),
         QStringLiteral("would hold more than 70,000 elements")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetApplicationState();
        // Keeps each input under 1 MiB, so that a refusal can only come from the estimated save
        // and not from the size of the file read.
        ASSERT_LT(c.bytes.size(), options.limits.maxBytes / 4) << "the file itself is small";
        DocumentModel model = DocumentModel::ForReading(host.GetInternals());
        QString reason;
        try {
            DocumentReader::LoadDocument(c.bytes, model, options);
        } catch (const DocumentReadError& error) {
            reason = QString::fromUtf8(error.what());
        }
        // A refused document has nothing to save, so its case ends with the reason.
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(reason.contains(c.refusal)) << reason.toStdString();
            continue;
        }
        ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
        // The first load only told whether there was a reason to refuse. This one goes through the
        // file and puts the document into the application's state, from which the autosave is
        // written.
        ASSERT_TRUE(Open(c.bytes));
        const QString autosave = folder.filePath(QStringLiteral("CurrentLabel.labelxml"));
        ASSERT_EQ(DocumentFiles::SaveLabelXMLFile(platform::StorageFile(autosave), host), std::nullopt);
        const QByteArray before = WrittenState(host);
        ResetApplicationState();
        // Read with the same lowered limits, which is the promise under test: what was let in must
        // still fit after it has grown in the save.
        ASSERT_TRUE(DocumentFiles::OpenLabelXML(platform::StorageFile(autosave), host, options));
        EXPECT_TRUE(WrittenState(host) == before) << "the recovered document differs";
    }
}

} // namespace
