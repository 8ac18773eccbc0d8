// The picture and clip-art panels opened by the real designer page's host: the packaged clip-art library and
// its thumbnails, picking and applying clip art, hostile clip-art names, the picture panel's loading by
// document kind, Replace as one undo state with a clear message for a broken file, and Export of the bytes as
// first loaded in the type they really have (checked with file(1)). Screenshots of both panels are kept.
#include "panels/object/ClipArtLibrary.h"
#include "panels/object/ClipArtPropertiesFlyout.h"
#include "panels/object/CropView.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/ImagePropertiesFlyout.h"
#include "panels/object/ObjectPanels.h"
#include "panels/object/PictureControls.h"
#include "panels/object/PictureExport.h"
#include "panels/object/PictureFilters.h"
#include "panels/object/PictureWorkFiles.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"
#include "support/FakeDialogs.h"
#include "support/FullDisk.h"

#include "canvas/PictureFixtures.h"
#include "canvas/XImage.h"
#include "platform/ApplicationData.h"
#include "platform/StorageFile.h"
#include "platform/ui/RenderTarget.h"
#include "support/Artefacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

namespace {

using namespace designertest;
using ApplicationSettings::ClipArtPropertiesFlyout;
using ApplicationSettings::ImagePropertiesFlyout;
namespace Library = ApplicationSettings::ClipArtLibrary;

// Opens the clip-art and picture panels on a live designer page, works their controls and compares
// the outcome with an independent source. The fixtures build on each other: the first opens the
// page and finds the panel host, the next adds a picture with known pixels and a check for
// leftover work files, and the filter and turned-photo fixtures derive from that. A test usually
// adds a selected picture, opens the panel through the host, and then reads the object's streams,
// the undo list's length or a written file. Pickers and message dialogs are fakes, whose answers
// must be queued before the click that asks for them.
QString Assets()
{
    return platform::ApplicationData::Current().AssetsFolder();
}

// Asks the file tool, which goes by content and not by extension. If the tool cannot run, the
// result is empty and matches no expected type, so the check fails instead of passing unnoticed.
QString MimeType(const QString& path)
{
    QProcess file;
    file.start(QStringLiteral("file"), {QStringLiteral("--brief"), QStringLiteral("--mime-type"), path});
    file.waitForFinished();
    return QString::fromUtf8(file.readAllStandardOutput()).trimmed();
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// only with content known not to be empty.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mean difference per channel of `seen` from `expected` (or from `flat` where there is no expected
// picture) over `area`.
double MeanDifference(const QImage& seen, const QImage& expected, const QRect& area, QRgb flat = 0)
{
    // Adds up the absolute differences of red, green and blue, ignoring alpha. The area must not
    // be empty and must lie inside both pictures. On 10 x 10 pixels, a difference of 6 in each
    // channel sums to 1800, and 1800 / (3 * 100) = 6.
    double sum = 0;
    // The bottom and right of a QRect are the last row and column inside it, hence the comparison
    // with <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = seen.pixel(x, y);
            const QRgb e = expected.isNull() ? flat : expected.pixel(x, y);
            sum += std::abs(qRed(s) - qRed(e)) + std::abs(qGreen(s) - qGreen(e)) + std::abs(qBlue(s) - qBlue(e));
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

// Remembers the file types each save picker offered.
class RecordingPickers : public testsupport::FakePickers {
public:
    // Each call replaces the list, so it holds the choices of the latest save only. The answer
    // still comes from the base class and its queued file names.
    platform::StorageFile PickSave(const platform::FileSavePicker& picker) override
    {
        offered = picker.FileTypeChoices;
        return FakePickers::PickSave(picker);
    }
    QList<QPair<QString, QStringList>> offered;
};

// Whether a thumbnail of `thumbnail`'s size keeps the shape of a picture of `full`: the longer side fills the
// cell, the other is within one pixel of the exact proportion.
::testing::AssertionResult KeepsShape(const QSize& thumbnail, const QSize& full)
{
    const bool wide = full.width() >= full.height();
    const int longer = wide ? thumbnail.width() : thumbnail.height();
    const int shorter = wide ? thumbnail.height() : thumbnail.width();
    // The exact length of the shorter side: for 256 x 182 it is 60 * 182 / 256 = 42.66, so both 42
    // and 43 pass. A square counts as wide, which makes no difference to the result.
    const double exact = 60.0 * (wide ? full.height() : full.width()) / (wide ? full.width() : full.height());
    if (longer == 60 && std::abs(shorter - exact) <= 1.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << thumbnail.width() << "x" << thumbnail.height() << " for " << full.width()
                                         << "x" << full.height();
}

// Every packaged picture of both kinds: a file with something to see (not fully transparent, not one flat
// colour), and a thumbnail of its own shape.
TEST(ClipArtLibrary, EveryPictureShowsSomethingAndItsThumbnailKeepsItsShape)
{
    for (const bool scrapbook : {false, true}) {
        const QString root = Library::Root(Assets(), scrapbook);
        for (const Library::Category& category : Library::Categories(scrapbook)) {
            const QStringList files = Library::ListFiles(QDir(root).filePath(category.folder));
            EXPECT_GE(files.size(), 12) << category.name.toStdString();
            for (const QString& file : files) {
                const std::string name = file.toStdString();
                EXPECT_GT(QFileInfo(file).size(), 0) << name;
                const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32);
                // This has to stop the test, because the pixel reads below need a decoded picture.
                ASSERT_FALSE(picture.isNull()) << name;
                bool visible = false;
                bool varied = false;
                const QRgb first = picture.pixel(0, 0);
                for (int y = 0; y < picture.height(); ++y) {
                    for (int x = 0; x < picture.width(); ++x) {
                        const QRgb pixel = picture.pixel(x, y);
                        visible |= qAlpha(pixel) > 0;
                        // The comparison includes alpha, so a shape in a single colour on a
                        // transparent ground counts as varied.
                        varied |= pixel != first;
                    }
                }
                EXPECT_TRUE(visible) << name << " is fully transparent";
                EXPECT_TRUE(varied) << name << " is one flat colour";
                EXPECT_TRUE(KeepsShape(Library::DecodeThumbnail(file).size(), picture.size())) << name;
            }
        }
    }
}

TEST(ClipArtLibrary, ThumbnailsFitInsideTheirCell)
{
    // The longer side becomes 60 and the other is rounded: 60 * 170 / 256 = 39.84 gives 40. For
    // 4000 x 1 the short side would be 0.015 and is held at 1. A source with a zero side has no
    // shape to keep and gives an invalid size, not one of zero.
    const struct {
        QSize source;
        QSize fitted;
    } cases[] = {
        {{256, 182}, {60, 43}}, // 42.66 rounds up
        {{182, 256}, {43, 60}}, {{256, 170}, {60, 40}}, // 39.84
        {{10, 10}, {60, 60}}, // a small picture grows to the cell
        {{30, 20}, {60, 40}},   {{4000, 1}, {60, 1}}, // never thinner than a pixel
        {{1, 4000}, {1, 60}},   {{0, 5}, {}},           {{5, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Library::FitInside(c.source, 60), c.fitted) << c.source.width() << "x" << c.source.height();
    }
}

TEST(ClipArtLibrary, TablesDefaultsAndUnknownIndexes)
{
    EXPECT_EQ(Library::Categories(false).size(), 11);
    EXPECT_EQ(Library::Categories(true).size(), 8);
    EXPECT_EQ(Library::Categories(false).at(Library::DefaultIndex(false)).name, u"Objects");
    EXPECT_EQ(Library::Categories(true).at(Library::DefaultIndex(true)).name, u"Embellishments");
    EXPECT_EQ(Library::FolderFor(1, false), u"blackwhite");
    EXPECT_EQ(Library::FolderFor(4, true), u"misc");
    // The eleven categories have indexes 0 to 10, so 11 is one past the end. It and -1 fall back
    // to the default category of their own kind, not to the first in the table.
    EXPECT_EQ(Library::FolderFor(11, false), u"objects");
    EXPECT_EQ(Library::FolderFor(-1, true), u"embellishments");
}

TEST(PictureExport, FileTypeChoicesByNameAndByBytes)
{
    using ApplicationSettings::PictureExport::ChoiceForBytes;
    using ApplicationSettings::PictureExport::ChoiceForName;
    // The match ignores case.
    EXPECT_EQ(ChoiceForName("a.JPG").extension, u".jpg");
    EXPECT_EQ(ChoiceForName("a.jpeg").extension, u".png"); // the name's last four characters only
    EXPECT_EQ(ChoiceForName("a.tif").name, u"Tagged Image File Format");
    // Without its dot this is no extension, so the choice falls back to PNG.
    EXPECT_EQ(ChoiceForName("bmp").extension, u".png");
    // A JPEG shown cropped carries the PNG work file's name: the bytes decide.
    EXPECT_EQ(ChoiceForBytes(QByteArray("\xFF\xD8\xFF\xE0", 4), "finalcropimage.png").extension, u".jpg");
    // These bytes carry no known picture signature, so here the name decides after all.
    EXPECT_EQ(ChoiceForBytes(QByteArray("junk"), "x.bmp").extension, u".bmp");
}

// A designer page with the object panels registered, helpers to put pictures on it and to open the
// panel for the selection, and a folder that is deleted with the fixture.
class PicturePanels : public DesignerPageTest {
protected:
    void SetUp() override
    {
        // The order matters: the page must be open before panels can be registered on it, and the
        // host is asked for last.
        DesignerPageTest::SetUp();
        Open();
        // The tests count undo states, so recording must be on whatever an earlier test left in
        // the shared flag.
        XSingleton::Instance().SaveUndoState = true;
        ApplicationSettings::RegisterObjectPanels(*page);
        // The cast gives null for any other kind of host. The check then fails the set-up, and the
        // test body, which uses the pointer freely, does not run.
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        // These flags choose the kind of document for the whole process. Left set, they would make
        // the next test open its panels as a poster or scrapbook.
        XSingleton& state = XSingleton::Instance();
        state.POSTERAPP = state.SCRAPBOOKAPP = false;
        DesignerPageTest::TearDown();
    }

    // Puts a picture on the canvas and adds it to the selection without clearing it. Two calls
    // therefore leave two pictures selected, which the tests for several objects rely on.
    std::shared_ptr<XImage> AddPicture(const QString& kind, const QRectF& box)
    {
        auto picture = std::make_shared<XImage>();
        picture->x = box.x();
        picture->y = box.y();
        picture->width = box.width();
        picture->height = box.height();
        picture->zIndex = 20;
        picture->FillOpacity = 1;
        picture->ImageType = kind;
        // A placeholder whose pixels are never set; only its size means anything. Tests recognise
        // an object that was left alone by these 10 x 10 pixels.
        picture->SetImage(std::make_shared<QImage>(10, 10, QImage::Format_ARGB32), nullptr);
        picture->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(picture);
        page->AddSelectionToCanvas(picture);
        return picture;
    }

    // The click opens whatever panel suits the selection; the kind only says which popup to look
    // up afterwards. The result is null when that popup does not exist or holds a panel of another
    // class, so callers check it before use.
    template <class Panel> Panel* OpenPanel(PanelKind kind)
    {
        host->PropertiesClick();
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(kind);
        return popup ? dynamic_cast<Panel*>(popup->Panel()) : nullptr;
    }

    // The list is filled while the event loop runs, so this polls in steps of 5 ms, at most 400
    // times, about two seconds. False means the listing had not finished, and the item counts
    // cannot be relied on.
    static bool WaitListed(ClipArtPropertiesFlyout& panel)
    {
        for (int i = 0; i < 400 && panel.Listing(); ++i)
            QTest::qWait(5);
        return !panel.Listing();
    }

    // Writes a picture of one flat colour into the fixture's folder, replacing any file of that
    // name. The format argument decides the encoding, not the extension. A failed save is reported
    // without stopping the test, since a fatal check cannot be used in a function that returns a
    // value.
    QString WritePicture(const QString& name, const char* format, QSize size = {30, 20})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 90));
        const QString path = QDir(files.path()).filePath(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }

    static QString Artefact(const QString& name) { return testsupport::ArtefactPath(name); }

    DockedPanelHost* host = nullptr;
    QTemporaryDir files;
};

TEST_F(PicturePanels, ClipArtPanelListsObjectsAndAppliesThePickToEverySelectedClipArtInOneState)
{
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    auto b = AddPicture(QStringLiteral("ClipArt"), {150, 10, 100, 100});
    // Records the document as it stands before the panel opens, so that the counts below measure
    // only what the panel adds.
    page->SaveStateForUndo();
    auto* panel = OpenPanel<ClipArtPropertiesFlyout>(PanelKind::ClipArtPropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitListed(*panel));
    EXPECT_EQ(panel->clipArtCategories->currentText(), u"Objects");
    const QStringList objects = Library::ListFiles(QDir(Library::Root(Assets(), false)).filePath("objects"));
    ASSERT_EQ(panel->itemGridView->count(), objects.size());
    EXPECT_EQ(panel->Picture->Dimensions->XTextBox->text(), u"--");
    EXPECT_TRUE(panel->clipArtCategories->isEnabled());

    // Another category, then a pick: nothing reaches the document until Apply.
    panel->clipArtCategories->setCurrentIndex(0);
    // Choosing a category starts a new listing, and the box stays disabled until it ends, so a
    // second choice cannot overlap the first.
    EXPECT_FALSE(panel->clipArtCategories->isEnabled());
    ASSERT_TRUE(WaitListed(*panel));
    const QStringList animals = Library::ListFiles(QDir(Library::Root(Assets(), false)).filePath("animals"));
    ASSERT_EQ(panel->itemGridView->count(), animals.size());
    const auto states = page->undoShapeListList.size();
    // Selecting a row is only a choice inside the panel: neither the undo list nor the object may
    // change yet.
    panel->itemGridView->setCurrentRow(3);
    EXPECT_EQ(page->undoShapeListList.size(), states);
    EXPECT_EQ(a->ImageFileName, QString());

    EXPECT_TRUE(page->grab().save(Artefact(QStringLiteral("clipart-panel.png"))));
    panel->ApplyButton->click();
    // The document stores the category folder, a backslash and the file name, on every platform,
    // and not the path the picture was loaded from.
    const QString stored = QStringLiteral("animals\\") + QFileInfo(animals.at(3)).fileName();
    EXPECT_EQ(a->ImageFileName, stored);
    EXPECT_EQ(b->ImageFileName, stored);
    EXPECT_EQ(a->bitmapImage->size(), QImage(animals.at(3)).size());
    // Two objects change but one state is added, so a single undo takes the whole pick back.
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);

    // The label shows the picked picture's pixels in each object's box: the file drawn over the label's
    // background by a plain painter comes close, the bare background does not. Without grid and selection
    // the background is the label's own plain colour.
    page->SetDisplayGrid(false);
    page->InitAllForDrawGridLinesToggle();
    page->ClearAllSelection();
    // At 96 dpi one canvas unit is one pixel, so the objects' positions and sizes serve directly
    // as pixel rectangles below.
    const QImage label = platform::ui::RenderToImage(*page->mainCanvas, 96.0).convertToFormat(QImage::Format_RGB32);
    // Taken 20 pixels in from the lower right corner, a spot that must stay clear of both boxes.
    const QRgb background = label.pixel(label.width() - 20, label.height() - 20);
    const QImage file = QImage(animals.at(3));
    for (const auto& shape : {a, b}) {
        const QRect box = QRectF(shape->x, shape->y, shape->width, shape->height).toAlignedRect();
        QImage expected(box.size(), QImage::Format_RGB32);
        expected.fill(background);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), box.size()), file);
        painter.end();
        // Half a pixel of placement at the box's edge does not count.
        const QRect inside = QRect(QPoint(0, 0), box.size()).adjusted(2, 2, -2, -2);
        // The two measures work together. The picture must be close to the file, and the bare
        // background must be much further away: with a difference of 5, the background has to
        // differ by more than 4 * 5 + 10 = 30. Without the second check, a picture that resembles
        // the background would pass even if it were not drawn.
        const double drawn = MeanDifference(label.copy(box), expected, inside);
        const double blank = MeanDifference(label.copy(box), QImage(), inside, background);
        EXPECT_LT(drawn, 6.0) << "the picture on the label differs from the file";
        EXPECT_GT(blank, 4 * drawn + 10.0) << "the label shows no picture";
    }
}

TEST_F(PicturePanels, EveryThumbnailOfThePanelIsCentredInItsCellAtItsOwnShape)
{
    AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    for (const bool scrapbook : {false, true}) {
        // Set before the panel opens, because opening it is what fills the category box for this
        // kind of document.
        XSingleton::Instance().SCRAPBOOKAPP = scrapbook;
        auto* panel = OpenPanel<ClipArtPropertiesFlyout>(PanelKind::ClipArtPropertiesFlyout);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(WaitListed(*panel));
        const QList<Library::Category>& categories = Library::Categories(scrapbook);
        for (int index = 0; index < categories.size(); ++index) {
            // Setting a combo box to the index it already has signals no change and would start no
            // listing. The current category is therefore checked as it stands.
            if (index != panel->clipArtCategories->currentIndex()) {
                panel->clipArtCategories->setCurrentIndex(index);
                ASSERT_TRUE(WaitListed(*panel));
            }
            const QStringList files =
                Library::ListFiles(QDir(Library::Root(Assets(), scrapbook)).filePath(categories.at(index).folder));
            ASSERT_EQ(panel->itemGridView->count(), files.size()) << categories.at(index).name.toStdString();
            for (int row = 0; row < panel->itemGridView->count(); ++row) {
                const QListWidgetItem& item = *panel->itemGridView->item(row);
                const QString path = ClipArtPropertiesFlyout::ItemPath(item);
                const std::string name = path.toStdString();
                EXPECT_EQ(item.icon().availableSizes(), QList<QSize>{QSize(60, 60)}) << name;
                const QImage cell = item.icon().pixmap(60, 60).toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage thumbnail = Library::DecodeThumbnail(path).convertToFormat(QImage::Format_ARGB32);
                EXPECT_TRUE(KeepsShape(thumbnail.size(), QImageReader(path).size())) << name;
                // Centred: the margins on either side differ by a pixel at most, and nothing lies outside.
                const QRect placed(QPoint((60 - thumbnail.width()) / 2, (60 - thumbnail.height()) / 2),
                                   thumbnail.size());
                EXPECT_LE(std::abs((60 - placed.right() - 1) - placed.left()), 1) << name;
                EXPECT_LE(std::abs((60 - placed.bottom() - 1) - placed.top()), 1) << name;
                // Compares alpha only, with one level of tolerance, and expects full transparency
                // outside the thumbnail. Counting first gives one message for each file instead of
                // one for each pixel.
                int misplaced = 0;
                for (int y = 0; y < 60; ++y) {
                    for (int x = 0; x < 60; ++x) {
                        const int want =
                            placed.contains(x, y) ? qAlpha(thumbnail.pixel(x - placed.left(), y - placed.top())) : 0;
                        misplaced += std::abs(qAlpha(cell.pixel(x, y)) - want) > 1;
                    }
                }
                EXPECT_EQ(misplaced, 0) << name;
            }
        }
        // Closed before the other kind is tried, so that the next click opens the panel anew and
        // lists that kind's library.
        host->Popup(PanelKind::ClipArtPropertiesFlyout)->Close();
    }
}

TEST_F(PicturePanels, InsertedClipArtOpensItsPanelWithTheFirstPicturePickedEditingItAgainPicksNothing)
{
    // The answer to the question that the button asks about the kind of picture. It has to be
    // queued before the click.
    dialogs.answers << "ClipArt";
    page->ImageButton->click();
    Drag({40, 40}, {140, 110});
    ASSERT_EQ(page->ShapeList->size(), 1);
    auto created = std::static_pointer_cast<XImage>(page->ShapeList->at(0));
    // The panel opens for the new object once it is placed and selected.
    QCoreApplication::processEvents();
    PanelPopup* popup = host->Popup(PanelKind::ClipArtPropertiesFlyout);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    auto* panel = dynamic_cast<ClipArtPropertiesFlyout*>(popup->Panel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitListed(*panel));
    // Compared with the object's own width and not with the 100 units dragged, since the page
    // decides the final size.
    EXPECT_EQ(panel->Picture->Dimensions->WidthTextBox->text(), QString::number(created->width));
    const QStringList objects = Library::ListFiles(QDir(Library::Root(Assets(), false)).filePath("objects"));
    ASSERT_FALSE(objects.isEmpty());
    ASSERT_EQ(panel->itemGridView->selectedItems().size(), 1);
    EXPECT_EQ(ClipArtPropertiesFlyout::ItemPath(*panel->itemGridView->selectedItems().first()), objects.first());
    // Apply at once takes that first picture.
    panel->ApplyButton->click();
    EXPECT_EQ(created->ImageFileName, QStringLiteral("objects\\") + QFileInfo(objects.first()).fileName());

    // Editing the same object again (the same, reused panel) preselects nothing, nor does another category.
    popup->Close();
    auto* again = OpenPanel<ClipArtPropertiesFlyout>(PanelKind::ClipArtPropertiesFlyout);
    // The popup hands out the same panel object again, so the choice made for the newly inserted
    // object could survive in it. The checks below make sure that it does not.
    ASSERT_EQ(again, panel);
    ASSERT_TRUE(WaitListed(*panel));
    EXPECT_GT(panel->itemGridView->count(), 0);
    EXPECT_TRUE(panel->itemGridView->selectedItems().isEmpty());
    panel->clipArtCategories->setCurrentIndex(0);
    ASSERT_TRUE(WaitListed(*panel));
    EXPECT_TRUE(panel->itemGridView->selectedItems().isEmpty());
}

TEST_F(PicturePanels, ClipArtApplyWithoutAPickChangesNothingAndTheScrapbookShowsEmbellishments)
{
    // Set before the panel opens, because the library it shows depends on it.
    XSingleton::Instance().SCRAPBOOKAPP = true;
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    page->SaveStateForUndo();
    auto* panel = OpenPanel<ClipArtPropertiesFlyout>(PanelKind::ClipArtPropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitListed(*panel));
    EXPECT_EQ(panel->clipArtCategories->count(), 8);
    EXPECT_EQ(panel->clipArtCategories->currentText(), u"Embellishments");
    EXPECT_GE(panel->itemGridView->count(), 12);
    for (int i = 0; i < panel->itemGridView->count(); ++i)
        EXPECT_TRUE(
            ClipArtPropertiesFlyout::ItemPath(*panel->itemGridView->item(i)).contains("/sbClipArt/embellishments/"));
    // Apply with nothing picked must leave no trace: an undo state recorded here would give the
    // user an undo step that changes nothing.
    const auto states = page->undoShapeListList.size();
    panel->ApplyButton->click();
    EXPECT_EQ(page->undoShapeListList.size(), states);
    EXPECT_EQ(a->ImageFileName, QString());
}

TEST_F(PicturePanels, ClipArtOpacityAndAspectReachTheObject)
{
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    page->SaveStateForUndo();
    auto* panel = OpenPanel<ClipArtPropertiesFlyout>(PanelKind::ClipArtPropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Picture->FillOpacity->caption(), u"Clip Art Opacity - 1");
    EXPECT_EQ(panel->Picture->Dimensions->WidthTextBox->text(), u"100");
    // Half of the slider's range must come out as 0.5 almost exactly, which needs an even maximum.
    // The object changes at once, without Apply.
    panel->Picture->FillOpacity->slider()->setValue(panel->Picture->FillOpacity->slider()->maximum() / 2);
    EXPECT_NEAR(a->FillOpacity, 0.5, 1e-9);
    EXPECT_EQ(panel->Picture->FillOpacity->caption(), u"Clip Art Opacity - 0.5");
    panel->Picture->cbAspectRatio->setChecked(true);
    EXPECT_TRUE(a->MaintainAspectRatio);
    panel->Picture->cbAspectRatio->setChecked(false);
    EXPECT_FALSE(a->MaintainAspectRatio);
    // Nothing here needs the list, but the listing started with the panel, and waiting keeps it
    // from still running while the fixture is taken down. The result is ignored on purpose.
    WaitListed(*panel);
}

TEST_F(PicturePanels, HostileClipArtNamesOpenNothingOutsideTheLibrary)
{
    // A decoy beside the library and one far away: a name that leads to either must change nothing.
    const QString outside = WritePicture(QStringLiteral("decoy.png"), "PNG");
    // The decoy is a real picture in the place that the relative names below lead to. Without it
    // those names would fail just because nothing is there, and the test would prove little.
    const QString beside = QDir(Library::Root(Assets(), false)).filePath(QStringLiteral("../decoy-i40.png"));
    // A copy does not replace an existing file, so a decoy left by an interrupted run is accepted
    // as well.
    ASSERT_TRUE(QFile::copy(outside, beside) || QFile::exists(beside));
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    page->SaveStateForUndo();
    // The names use both kinds of slash, climb out of a category, start at the root, name an
    // unknown category or none, or are empty. The one with a zero character would read as a plain
    // PNG name to code that stops at the zero.
    const QString hostile[] = {
        QStringLiteral("objects\\..\\decoy-i40.png"),
        QStringLiteral("../decoy-i40.png"),
        QStringLiteral("objects/../../decoy-i40.png"),
        outside, // absolute, its folder no category
        QStringLiteral("/objects/..") + outside,
        QStringLiteral("objects\\") + QStringLiteral("Default.png") + QChar(0) + QStringLiteral(".txt"),
        QStringLiteral("nosuchcategory\\Default.png"),
        QStringLiteral("Default.png"),
        QStringLiteral(".."),
        QString(),
    };
    for (const QString& name : hostile) {
        page->SetImage(name);
        EXPECT_EQ(a->ImageFileName, QString()) << name.toStdString();
        // The decoy is 30 x 20, so a load that got through would show as a change from the
        // placeholder's 10 x 10.
        EXPECT_EQ(a->bitmapImage->size(), QSize(10, 10)) << name.toStdString();
    }
    // The decoy lies among the assets and not in the temporary folder, so nothing else removes it.
    // The checks in the loop do not end the test, so this line is reached even when one of them
    // fails.
    QFile::remove(beside);
}

TEST_F(PicturePanels, PicturePanelInTheLabelKindShowsNameAndSizeAndReplaces)
{
    auto a = AddPicture(QStringLiteral("File"), {10, 20, 120, 60});
    // Goes through the page, which puts the file into the selected picture, so the panel has a
    // name to show when it opens.
    page->SetImage(platform::StorageFile(WritePicture(QStringLiteral("first.png"), "PNG")));
    auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FilenameTextBox->text(), u"first.png");
    EXPECT_EQ(panel->Picture->Dimensions->XTextBox->text(), u"10");
    EXPECT_EQ(panel->Picture->Dimensions->HeightTextBox->text(), u"60");
    // With neither the poster nor the scrapbook flag set, the panel offers no export and no
    // opacity.
    EXPECT_FALSE(panel->ExportButton->isVisible());
    EXPECT_FALSE(panel->Picture->FillOpacity->isVisible());
    EXPECT_TRUE(panel->ReplaceButton->isVisible());
    EXPECT_TRUE(page->grab().save(Artefact(QStringLiteral("picture-panel-label.png"))));

    RecordingPickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    const QString second = WritePicture(QStringLiteral("second.jpg"), "JPEG", {40, 10});
    const QString broken = QDir(files.path()).filePath(QStringLiteral("broken.png"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first 40 bytes of a JPEG under a PNG name: the file exists and can be read, but does
        // not decode.
        f.write(Bytes(second).left(40)); // a truncated picture
    }
    const auto states = page->undoShapeListList.size();
    // Used up in order, one answer for each tap below. The empty name stands for a cancelled
    // picker.
    pickers.openAnswers = {broken, QString(), second};
    panel->Replace_Button_Tapped_1(); // broken: a message, nothing changed
    EXPECT_TRUE(panel->statusText->isVisible());
    EXPECT_TRUE(panel->statusText->text().contains("broken.png"));
    EXPECT_EQ(a->ImageFileName, u"first.png");
    panel->Replace_Button_Tapped_1(); // cancelled
    // One check covers both taps: neither the broken file nor the cancelled picker may add a
    // state.
    EXPECT_EQ(page->undoShapeListList.size(), states);
    panel->Replace_Button_Tapped_1();
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".bmp", ".jpg", ".png", ".tif"}));
    EXPECT_EQ(a->ImageFileName, u"second.jpg");
    EXPECT_EQ(panel->FilenameTextBox->text(), u"second.jpg");
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    ASSERT_TRUE(a->GetOriginalFileStream());
    // Rewound first, because the stream may stand anywhere after earlier reads and readAll starts
    // at the current position.
    a->GetOriginalFileStream()->seek(0);
    EXPECT_EQ(a->GetOriginalFileStream()->readAll(), Bytes(second));
}

TEST_F(PicturePanels, PicturePanelForSeveralPicturesShowsDashesAndReplacesThemAll)
{
    XSingleton::Instance().POSTERAPP = true;
    auto a = AddPicture(QStringLiteral("File"), {10, 20, 120, 60});
    auto b = AddPicture(QStringLiteral("File"), {10, 120, 120, 60});
    auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FilenameTextBox->text(), u"--");
    // Both pictures are 120 wide, so the dashes come from having several pictures selected and not
    // from differing values.
    EXPECT_EQ(panel->Picture->Dimensions->WidthTextBox->text(), u"--");
    EXPECT_FALSE(panel->Picture->cbAspectRatio->isChecked());
    EXPECT_EQ(panel->Picture->FillOpacity->caption(), u"Image Opacity");
    EXPECT_TRUE(panel->ExportButton->isVisible());
    // The button stays in view in this kind of document, but an export needs exactly one picture,
    // so it is disabled here.
    EXPECT_FALSE(panel->ExportButton->isEnabled());
    testsupport::FakePickers pickers;
    pickers.openAnswers = {WritePicture(QStringLiteral("both.png"), "PNG")};
    const auto states = page->undoShapeListList.size();
    panel->Replace_Button_Tapped_1();
    EXPECT_EQ(a->ImageFileName, u"both.png");
    EXPECT_EQ(b->ImageFileName, u"both.png");
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
}

TEST_F(PicturePanels, ExportWritesTheBytesAsFirstLoadedInTheTypeTheyHave)
{
    XSingleton::Instance().POSTERAPP = true;
    const struct {
        const char* name;
        const char* format;
        const char* extension;
        const char* mime;
    } cases[] = {
        {"photo.jpg", "JPEG", ".jpg", "image/jpeg"},
        {"photo.bmp", "BMP", ".bmp", "image/bmp"},
        {"photo.tif", "TIFF", ".tif", "image/tiff"},
        {"photo.png", "PNG", ".png", "image/png"},
    };
    // One object serves all the cases: it stays selected, and each round loads the next file into
    // it.
    auto a = AddPicture(QStringLiteral("File"), {10, 20, 120, 60});
    for (const auto& c : cases) {
        const QString source = WritePicture(QLatin1String(c.name), c.format);
        page->SetImage(platform::StorageFile(source));
        auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
        ASSERT_NE(panel, nullptr);
        if (QLatin1String(c.format) == "PNG") {
            EXPECT_TRUE(page->grab().save(Artefact(QStringLiteral("picture-panel-poster.png"))));
        }
        RecordingPickers pickers;
        testsupport::FakeMessageDialogs dialogs;
        const QString target = QDir(files.path()).filePath(QStringLiteral("out") + QLatin1String(c.extension));
        {
            QFile old(target); // a longer file there before: the export replaces all of it
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(100000, 'x'));
        }
        pickers.saveAnswers = {target};
        panel->Export_Button_Tapped_1();
        // Only one type is offered, the one the bytes really have, so the user cannot choose an
        // extension that contradicts the content.
        ASSERT_EQ(pickers.offered.size(), 1) << c.name;
        EXPECT_EQ(pickers.offered.first().second, QStringList{QLatin1String(c.extension)}) << c.name;
        EXPECT_EQ(pickers.lastSuggestedFileName, u"image");
        // The files must match byte for byte. A picture decoded and encoded again could look the
        // same and still fail here.
        EXPECT_EQ(Bytes(target), Bytes(source)) << c.name;
        EXPECT_EQ(MimeType(target), QLatin1String(c.mime)) << c.name;
        EXPECT_EQ(dialogs.shown.size(), 1);
        // Leaves the panel, so that the next round opens it afresh on the newly loaded file.
        panel->GoBack();
    }
}

// The export over an earlier file on a disk that fills up: the panel says which file and why, and the earlier
// file is still whole.
TEST_F(PicturePanels, ExportOnAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    XSingleton::Instance().POSTERAPP = true;
    auto a = AddPicture(QStringLiteral("File"), {10, 20, 120, 60});
    const QString source = WritePicture(QStringLiteral("photo.png"), "PNG");
    page->SetImage(platform::StorageFile(source));
    auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    // The target gets a folder of its own, so the lack of space strikes the export and not the
    // source picture or the fixture's other files.
    QTemporaryDir disk;
    const QString target = QDir(disk.path()).filePath(QStringLiteral("out.png"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier file");
    }
    // With no room the write fails at once; with a little it may begin and fail part of the way.
    // The earlier file must survive both.
    for (const long long room : {0LL, 40LL}) {
        SCOPED_TRACE(room);
        RecordingPickers pickers;
        testsupport::FakeMessageDialogs dialogs;
        pickers.saveAnswers = {target};
        {
            // The shortage lasts for this block only, so the files are read back under normal
            // conditions.
            testsupport::FullDisk full(disk.path(), room);
            panel->Export_Button_Tapped_1();
        }
        EXPECT_TRUE(dialogs.shown.isEmpty()) << "no success is claimed";
        EXPECT_TRUE(panel->statusText->isVisible());
        EXPECT_EQ(panel->statusText->text(),
                  QStringLiteral("The file out.png could not be written: %1").arg(testsupport::FullDisk::Reason()));
        EXPECT_EQ(Bytes(target), QByteArray("the earlier file"));
    }
    panel->GoBack();
}

} // namespace

namespace {

using ApplicationSettings::CropView;
using ApplicationSettings::PictureWorkFiles;

// Pixel (x, y) encodes x and y, so any shift or scale of a crop shows.
QImage CoordinatePicture(int width, int height)
{
    // Red and green hold the low eight bits of x and y, and blue holds the next four bits of each,
    // x in its lower half. Pixel (300, 200) has red 300 - 256 = 44, green 200 and blue 1. Each
    // pixel is unique up to 4096 in either direction.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) | (((y >> 8) & 0xF) << 4)));
    // 150 / 0.0254 is 5905.5, rounded up because the resolution is stored as whole dots per metre.
    // The crop test expects the same number back.
    image.setDotsPerMeterX(5906); // 150 dpi
    image.setDotsPerMeterY(5906);
    return image;
}

// The empty text when both pictures have the same size and colours, else where they first differ.
std::string DifferentPixels(const QImage& a, const QImage& b)
{
    // Sizes come first, because the loops read both pictures at the same places. The mask below
    // drops alpha, so pictures that differ only in alpha count as equal.
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16)
                    .toStdString();
    return {};
}

QImage ImageMagickCrop(const QString& source, const QRect& r, const QString& out)
{
    QProcess convert;
    // The rectangle is in pixels of the stored picture. A crop in ImageMagick keeps the old canvas
    // size and offset, and +repage drops them, so the file holds just the cut piece. If the
    // command fails, the result is a null picture, which the comparison of sizes catches.
    convert.start(QStringLiteral("convert"),
                  {source, QStringLiteral("-crop"),
                   QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                   QStringLiteral("+repage"), out});
    convert.waitForFinished();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// Adds what the crop and filter tests share: a poster document, a selected picture loaded from a
// known file, the object's current pixels and the list of work files left behind.
class CropTool : public PicturePanels {
protected:
    void SetUp() override
    {
        // The flag is set only after the page is open, which is soon enough because the panels are
        // opened later, by the tests.
        PicturePanels::SetUp();
        XSingleton::Instance().POSTERAPP = true;
    }
    // Saves the image in the format its extension names, loads it into a new object and opens the
    // panel on it. The result is null if the panel did not open.
    ImagePropertiesFlyout* OpenOn(const QImage& image, const QString& name = QStringLiteral("coords.png"))
    {
        source = QDir(files.path()).filePath(name);
        EXPECT_TRUE(image.save(source));
        // Without this, a picture from an earlier round of a loop would stay selected next to the
        // new one, and the panel would open for several pictures.
        page->ClearAllSelection();
        picture = AddPicture(QStringLiteral("File"), {10, 20, 200, 150});
        page->SetImage(platform::StorageFile(source));
        return OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    }
    // The crop view opened and laid out, so that pointer events land on it.
    static bool OpenTool(ImagePropertiesFlyout& panel)
    {
        // A click and not a direct call, so a picture that is too small takes the same path as for
        // a user; the tool then stays closed and the result is false.
        panel.CropButton->click();
        QTest::qWait(50);
        return panel.ToolOpen();
    }
    // A point on the handle that lies over the picture (the handles reach half outside it).
    static QPoint Centre(const CropView& view, const QString& corner)
    {
        return view.CornerRect(corner).intersected(QRectF(view.rect())).center().toPoint();
    }
    static std::string Text(const QRectF& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }
    QImage ObjectPicture() const
    {
        // This is the stream with the tool's result, not the original stream, which keeps the file
        // as first loaded. It is rewound because earlier readers may have left it at its end.
        picture->GetFileStream()->seek(0);
        return QImage::fromData(picture->GetFileStream()->readAll());
    }
    static QStringList WorkFilesLeft()
    {
        // Looks in the application's own temporary folder, which all tests share, so a file that
        // an earlier test failed to remove would show up here too.
        QStringList left;
        for (const QString& name : QDir(platform::ApplicationData::Current().TemporaryFolder()).entryList(QDir::Files))
            if (PictureWorkFiles::IsWorkFileName(name))
                left << name;
        return left;
    }

    // The file behind the current picture. Expected results are computed from it and never from
    // what the tool has written.
    QString source;
    std::shared_ptr<XImage> picture;
};

TEST_F(CropTool, CornersDrivenByMouseAndTwoFingersCropLikeImageMagick)
{
    using Rad::Iviru::XCanvas::SelectedRegion;
    auto* panel = OpenOn(CoordinatePicture(200, 150));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CropButton->isVisible());
    ASSERT_TRUE(OpenTool(*panel));
    EXPECT_EQ(panel->HeaderName()->text(), u"Crop");
    CropView* view = panel->imageCanvas;
    EXPECT_EQ(view->size(), QSize(200, 150)); // fits: shown at 1:1
    EXPECT_EQ(panel->originalImageInfoText->text(), u" Size: 200*150 ");

    // The mouse moves two corners, one after the other.
    QPoint from = Centre(*view, SelectedRegion::TopLeftCornerName);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(30, 20));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(30, 20));
    from = Centre(*view, SelectedRegion::BottomRightCornerName);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from - QPoint(40, 20));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from - QPoint(40, 20));
    // The top left corner moves from (0, 0) to (30, 20) and the bottom right one from (200, 150)
    // to (160, 130), which leaves 130 x 110.
    EXPECT_EQ(view->Region().SelectedRect(), QRectF(30, 20, 130, 110));
    EXPECT_EQ(panel->selectInfoInBitmapText->text(), u" Size: 130*110");

    // Two fingers at once, each on its own corner.
    QPointingDevice* touch = QTest::createTouchDevice();
    // Read after the mouse moves, because the handles have followed their corners.
    const QPoint tr = Centre(*view, SelectedRegion::TopRightCornerName);
    const QPoint bl = Centre(*view, SelectedRegion::BottomLeftCornerName);
    QTest::touchEvent(view, touch).press(1, bl).press(2, tr);
    QTest::touchEvent(view, touch).move(1, bl + QPoint(10, -10)).move(2, tr + QPoint(-10, 10));
    QTest::touchEvent(view, touch).release(1, bl + QPoint(10, -10)).release(2, tr + QPoint(-10, 10));
    // The bottom left corner goes from (30, 130) to (40, 120) and the top right one from (160, 20)
    // to (150, 30), so the area is 110 x 90 at (40, 30). Each finger must keep its own corner for
    // both moves to count.
    EXPECT_EQ(view->Region().SelectedRect(), QRectF(40, 30, 110, 90));
    EXPECT_FALSE(panel->previewImage->pixmap().isNull());
    EXPECT_EQ(panel->previewImage->pixmap().size(), QSize(110, 90));

    const auto states = page->undoShapeListList.size();
    panel->DoneButton->click();
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    const QImage cropped = ObjectPicture();
    const QImage oracle =
        ImageMagickCrop(source, QRect(40, 30, 110, 90), QDir(files.path()).filePath(QStringLiteral("oracle.png")));
    ASSERT_EQ(cropped.size(), QSize(110, 90));
    EXPECT_EQ(DifferentPixels(cropped, oracle), "");
    // The resolution has to travel with the cropped pixels, or the piece would claim another
    // physical size than its source.
    EXPECT_EQ(cropped.dotsPerMeterX(), 5906);
    EXPECT_EQ(cropped.dotsPerMeterY(), 5906);
    ASSERT_TRUE(picture->imagevo);
    EXPECT_TRUE(picture->imagevo->hasCropping);
    // 10 is the filter list's Original: a crop alone records that no filter is applied.
    EXPECT_EQ(picture->imagevo->filternum, 10);
    // The stored rectangle is what a later crop starts from, so it must match the area marked
    // last.
    EXPECT_DOUBLE_EQ(picture->imagevo->imageCropSelectedRectX, 40);
    // The picture as first loaded stays for the next crop and for Export.
    picture->GetOriginalFileStream()->seek(0);
    EXPECT_EQ(picture->GetOriginalFileStream()->readAll(), Bytes(source));

    // Leaving the tool leaves no work file behind.
    panel->BackButton->click();
    // Back inside the tool returns to the panel's first view and does not close the panel.
    EXPECT_FALSE(panel->ToolOpen());
    EXPECT_EQ(panel->HeaderName()->text(), u"Image Properties");
    EXPECT_TRUE(WorkFilesLeft().isEmpty()) << WorkFilesLeft().join(' ').toStdString();
}

TEST_F(CropTool, ADraggedAreaAndAScaledPictureCropTheSamePixels)
{
    // 600 x 600 does not fit the 560 x 380 area: shown at 380 / 600.
    auto* panel = OpenOn(CoordinatePicture(600, 600));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenTool(*panel));
    CropView* view = panel->imageCanvas;
    EXPECT_NEAR(view->WidthScale(), 380.0 / 600, 1e-9);
    view->Region().ResetCorner(0, 0, 190, 190); // a quarter of the picture
    // The press lands inside the marked area and away from its corners, so the drag moves the
    // whole area by (95, 95) and keeps its size.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(95, 95));
    QTest::mouseMove(view, QPoint(190, 190));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(190, 190));
    EXPECT_EQ(view->Region().SelectedRect(), QRectF(95, 95, 190, 190)) << Text(view->Region().SelectedRect());
    panel->DoneButton->click();
    const QPointF start = view->PixelStart();
    const QSizeF size = view->PixelSize();
    const QRect pixels(int(start.x()), int(start.y()), int(size.width()), int(size.height()));
    // Display units turn into picture pixels by 600 / 380: 95 becomes 150 and 190 becomes 300. The
    // same rectangle goes to ImageMagick, so an error in the scale shows in the pixels.
    EXPECT_EQ(pixels, QRect(150, 150, 300, 300));
    const QImage oracle = ImageMagickCrop(source, pixels, QDir(files.path()).filePath(QStringLiteral("oracle.png")));
    EXPECT_EQ(DifferentPixels(ObjectPicture(), oracle), "");
}

TEST_F(CropTool, PicturesOfTwiceTheCornerSizeAreCroppedOnePixelLessIsRefused)
{
    // Two corner handles must fit side by side in either direction. The two refused cases are each
    // one pixel short in one direction only, so both directions have to be tested by the panel.
    const int least = int(2 * ImagePropertiesFlyout::CornerSize);
    const struct {
        QSize size;
        bool opens;
    } cases[] = {{{least, least}, true}, {{least - 1, least}, false}, {{least, least - 1}, false}};
    for (const auto& c : cases) {
        auto* panel = OpenOn(CoordinatePicture(c.size.width(), c.size.height()));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(OpenTool(*panel), c.opens) << c.size.width() << "x" << c.size.height();
        if (!c.opens) {
            EXPECT_TRUE(panel->statusText->isVisible());
            EXPECT_EQ(panel->statusText->text(), u"An image smaller than 88*88 cannot be cropped.");
        }
        panel->GoBack();
        EXPECT_TRUE(WorkFilesLeft().isEmpty());
    }
    // The second argument asks for the message broken over two lines, with the second line
    // indented.
    EXPECT_EQ(ImagePropertiesFlyout::MinimumSizeMessage("filtered", true),
              u"An image smaller than 88*88\n        cannot be filtered.");
}

TEST(PictureWorkFilesTest, CreatedExclusivelyRemovedAndStaleOnesSwept)
{
    QTemporaryDir folder;
    const QString outside = QDir(folder.path()).filePath(QStringLiteral("outside.txt"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // A link under the work name must not be followed: the next free name is taken instead.
    ASSERT_TRUE(QFile::link(outside, QDir(folder.path()).filePath(QStringLiteral("finalcropimage.png"))));
    {
        // Names are handed out by trying the plain name first and then numbered ones. The link
        // takes the first, so the two calls get (2) and (3). The object removes its files when the
        // block ends, which the next check relies on.
        PictureWorkFiles work(folder.path());
        EXPECT_EQ(work.Create(QStringLiteral("finalcropimage.png")), u"finalcropimage (2).png");
        EXPECT_EQ(work.Create(QStringLiteral("finalcropimage.png")), u"finalcropimage (3).png");
        EXPECT_TRUE(QFile::exists(work.Path(QStringLiteral("finalcropimage (3).png"))));
    }
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("finalcropimage (2).png"))));
    // Writing or deleting through the link would have changed this file.
    EXPECT_EQ(Bytes(outside), "keep me");

    // Names of the kind the tools use, one of them numbered, created empty. The sweep goes by name
    // and age, so the contents do not matter.
    for (const char* stale : {"tempcropimage.png", "filteredImg (4).png", "destimage.png", "prefilterimage.png"})
        QFile(QDir(folder.path()).filePath(QLatin1String(stale))).open(QIODevice::WriteOnly);
    QFile(QDir(folder.path()).filePath(QStringLiteral("photo.png"))).open(QIODevice::WriteOnly);
    // Just written: a tool may be using them, so the start-up sweep leaves them.
    PictureWorkFiles::SweepStale(folder.path());
    EXPECT_EQ(QDir(folder.path()).entryList({"*image*.png", "filteredImg*"}, QDir::Files).size(), 5); // and the link
    // An age limit of 0 makes files written a moment ago count as stale, so the test need not
    // wait.
    PictureWorkFiles::SweepStale(folder.path(), 0);
    // The System filter also lists links that lead nowhere, so a leftover link could not hide. The
    // sweep removes the link itself and keeps the file it points to, and photo.png stays because
    // its name is not a work name.
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"outside.txt", "photo.png"}));
}

} // namespace

namespace {

using ApplicationSettings::CropView;
namespace Filters = ApplicationSettings::PictureFilters;

// Adds nothing to the crop fixture; it gives the filter tests their own suite name.
class FilterTool : public CropTool {};

TEST_F(FilterTool, DoneRendersTheChosenFilterOnThePictureAsFirstLoadedAndNeverStacks)
{
    auto* panel = OpenOn(CoordinatePicture(200, 150));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->FilterButton->isVisible());
    panel->FilterButton->click();
    ASSERT_TRUE(panel->ToolOpen());
    EXPECT_EQ(panel->HeaderName()->text(), u"Filter Image");
    EXPECT_EQ(panel->cbFilter->count(), 16);
    EXPECT_EQ(panel->cbFilter->currentIndex(), Filters::Original); // a fresh picture's settings
    EXPECT_FALSE(panel->xcontrol->pixmap().isNull());

    // Decoded from the saved file, so the expected pixels come from the same input as the panel's.
    const QImage original = QImage(source);
    const auto states = page->undoShapeListList.size();
    panel->cbFilter->setCurrentIndex(0); // Blur at its default amount
    panel->DoneFilterButton->click();
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    // The preview may be computed on a smaller picture, but Done must give what a direct render of
    // the full picture with the default amount of 5 gives.
    EXPECT_EQ(DifferentPixels(ObjectPicture(), Filters::Render(original, 0, 5, 0)), "");
    ASSERT_TRUE(picture->imagevo);
    EXPECT_EQ(picture->imagevo->filternum, 0);
    // A flag left set would make the application look busy after the work has ended.
    EXPECT_FALSE(XSingleton::Instance().Busy);

    // Another filter starts again from the picture as first loaded.
    panel->cbFilter->setCurrentIndex(3);
    panel->DoneFilterButton->click();
    // If filters stacked, this would be the erosion of the blurred picture and would differ from
    // the erosion of the original.
    EXPECT_EQ(DifferentPixels(ObjectPicture(), Filters::Render(original, 3, 7, 7)), "");
    EXPECT_EQ(picture->imagevo->filternum, 3);
    panel->BackButton->click();
    EXPECT_FALSE(panel->ToolOpen());
    EXPECT_TRUE(WorkFilesLeft().isEmpty()) << WorkFilesLeft().join(' ').toStdString();
}

TEST_F(FilterTool, ACroppedPictureIsFilteredCroppedAndTheExportIsEncodedAsItsNameSays)
{
    auto* panel = OpenOn(CoordinatePicture(300, 200), QStringLiteral("coords.jpg"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenTool(*panel));
    // 300 x 200 fits the view and is shown unscaled, so display units are pixels and the marked
    // area is 200 x 120.
    panel->imageCanvas->Region().ResetCorner(50, 40, 250, 160);
    panel->DoneButton->click();
    panel->BackButton->click();
    panel->FilterButton->click();
    ASSERT_TRUE(panel->ToolOpen());
    panel->cbFilter->setCurrentIndex(7); // Edge Sharpen
    panel->DoneFilterButton->click();
    // The filter starts from the full original, so the crop has to be applied again afterwards.
    // Were it lost, the result would be 300 x 200.
    EXPECT_EQ(ObjectPicture().size(), QSize(200, 120));
    EXPECT_TRUE(picture->imagevo->hasCropping);

    // The picture's name is a work file's now (".png"), and the bytes written are PNG; a name ending in
    // ".jpg" gets JPEG.
    for (const char* name : {"filtered.png", "filtered.jpg"}) {
        RecordingPickers pickers;
        testsupport::FakeMessageDialogs dialogs;
        const QString target = QDir(files.path()).filePath(QLatin1String(name));
        pickers.saveAnswers = {target};
        panel->ExportFilter_Button_Tapped_1();
        EXPECT_EQ(pickers.lastSuggestedFileName, u"Preview");
        EXPECT_EQ(MimeType(target), QLatin1String(name).endsWith(QLatin1String(".jpg")) ? QStringLiteral("image/jpeg")
                                                                                        : QStringLiteral("image/png"))
            << name;
        // The export must hold the cropped size, whichever of the two formats it is encoded in.
        EXPECT_EQ(QImage(target).size(), QSize(200, 120));
        EXPECT_EQ(dialogs.shown.size(), 1);
    }
    panel->GoBack();
    EXPECT_TRUE(WorkFilesLeft().isEmpty());
}

} // namespace

namespace {

using ApplicationSettings::CropView;

// Stored 300 x 200, red on the left and blue on the right; its EXIF orientation 6 shows it 200 x 300, red on
// top.
QByteArray TurnedJpeg()
{
    QImage stored(300, 200, QImage::Format_RGB32);
    stored.fill(qRgb(220, 20, 20));
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            stored.setPixel(x, y, qRgb(20, 20, 220));
    // Only the orientation tag is added and the stored pixels stay 300 x 200. A reader that
    // ignores the tag therefore gets a picture lying on its side, with red on the left.
    return PictureFixtures::withExifRotation(PictureFixtures::encode(stored, "JPEG", 95));
}

bool Reddish(QRgb p)
{
    // Wide limits, because JPEG and scaling shift the colours a little from 220 and 20. White and
    // grey match neither test, so an empty spot cannot pass as picture.
    return qRed(p) > 150 && qBlue(p) < 100;
}
bool Bluish(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 100;
}

// Empty when the picture is shown upright within `box` of the image: taller than wide, red in its top quarter,
// blue in its bottom quarter, on the left and on the right alike.
std::string Upright(const QImage& image, QRectF box = {})
{
    if (image.isNull())
        return "no picture";
    // A default rectangle is empty and stands for the whole image.
    if (box.isEmpty())
        box = QRectF(image.rect());
    if (!(box.height() > box.width()))
        return "lies on its side: " + std::to_string(box.width()) + " x " + std::to_string(box.height());
    // Sampling both sides catches a picture that lies on its side but is stretched into a tall
    // box: one side would then be red from top to bottom. In 200 x 300 the points are x = 50 and
    // 150, at y = 45 and 255.
    for (const double fx : {0.25, 0.75}) {
        const QRgb top = image.pixel(QPointF(box.x() + fx * box.width(), box.y() + 0.15 * box.height()).toPoint());
        const QRgb bottom = image.pixel(QPointF(box.x() + fx * box.width(), box.y() + 0.85 * box.height()).toPoint());
        if (!Reddish(top) || !Bluish(bottom))
            return QStringLiteral("at %1: top %2, bottom %3").arg(fx).arg(top, 0, 16).arg(bottom, 0, 16).toStdString();
    }
    return {};
}

class TurnedPhoto : public CropTool {};

TEST_F(TurnedPhoto, IsUprightInTheDesignerPrintCropAndFilterViewsAndAfterSavingAndOpening)
{
    const QString photo = QDir(files.path()).filePath(QStringLiteral("phone.jpg"));
    ASSERT_TRUE(PictureFixtures::writeFile(photo, TurnedJpeg()));
    // The box has the 2 to 3 shape of the upright picture, so it fills the box and the sample
    // points fall on it.
    picture = AddPicture(QStringLiteral("File"), {10, 20, 80, 120});
    page->SetImage(platform::StorageFile(photo));

    // Checks the decoded picture, the canvas and the printed element, once after inserting and
    // once after reopening. A fatal check in here leaves only this lambda, and the test goes on.
    const auto designerAndPrint = [&](XImage& shown) {
        ASSERT_TRUE(shown.bitmapImage);
        EXPECT_EQ(shown.bitmapImage->size(), QSize(200, 300));
        const QImage canvas = platform::ui::RenderToImage(*page->mainCanvas, 96.0);
        EXPECT_EQ(Upright(canvas, QRectF(shown.x, shown.y, shown.width, shown.height)), "");
        const std::shared_ptr<platform::ui::UIElement> printed = shown.GetPrintElement();
        ASSERT_TRUE(printed);
        EXPECT_EQ(Upright(platform::ui::RenderToImage(*printed, QSize(80, 120))), "");
    };
    {
        SCOPED_TRACE("inserted");
        designerAndPrint(*picture);
    }

    // Saved and opened again: the embedded bytes are decoded the same way.
    RecordingPickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    const QString document = QDir(files.path()).filePath(QStringLiteral("turned.labelxml"));
    pickers.saveAnswers = {document};
    page->SaveClick();
    ASSERT_TRUE(QFileInfo::exists(document));
    ASSERT_TRUE(page->BrowseOpen(platform::StorageFile(document)));
    // Opening the document replaces its shapes, so the old object is dropped and the new one
    // looked up in the list. If no picture came back, the pointer stays null and the check below
    // stops the test.
    picture.reset();
    for (const auto& shape : *XCanvasSingleton::Instance().XShapeList)
        if (auto image = std::dynamic_pointer_cast<XImage>(shape))
            picture = image;
    ASSERT_TRUE(picture);
    {
        SCOPED_TRACE("reopened");
        designerAndPrint(*picture);
    }

    // The crop view shows it upright and cuts the rectangle the user marks on the upright picture.
    page->ClearAllSelection();
    // The properties click works on the selection, which has to hold the reopened picture alone.
    page->AddSelectionToCanvas(picture);
    auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenTool(*panel)) << panel->statusText->text().toStdString();
    // The crop view counts pixels of the upright picture. The stored order would give 300 x 200
    // here, and marked areas would be cut in the wrong place.
    EXPECT_EQ(panel->imageCanvas->PixelSize(), QSizeF(200, 300));
    EXPECT_EQ(panel->originalImageInfoText->text(), u" Size: 200*300 ");
    EXPECT_EQ(Upright(panel->imageCanvas->grab().toImage()), "");
    EXPECT_TRUE(panel->grab().save(Artefact(QStringLiteral("turned-photo-crop.png"))));
    panel->BackButton->click();

    // The filter view: the unfiltered picture beside the live preview, both upright.
    panel->FilterButton->click();
    QTest::qWait(50); // laid out
    ASSERT_TRUE(panel->ToolOpen());
    ASSERT_TRUE(panel->sourceImage->isVisibleTo(panel));
    EXPECT_EQ(Upright(panel->sourceImage->pixmap().toImage()), "");
    EXPECT_EQ(panel->originalImageInfoText->text(), u" 200*300 ");
    const QImage preview = panel->xcontrol->pixmap().toImage();
    EXPECT_EQ(Upright(preview, QRectF(20, 20, 200, 300)), ""); // drawn unscaled, centred on 240 x 340
    EXPECT_TRUE(panel->grab().save(Artefact(QStringLiteral("turned-photo-filter.png"))));
    panel->BackButton->click();

    // Done cuts the rectangle the user marks on the upright picture: its lower half is blue.
    ASSERT_TRUE(OpenTool(*panel));
    const QSize shown = panel->imageCanvas->size();
    panel->imageCanvas->Region().ResetCorner(0, shown.height() / 2.0, shown.width(), shown.height());
    panel->DoneButton->click();
    const QImage cut = ObjectPicture();
    // Half of the upright height of 300, at the full width of 200. Cutting the stored pixels
    // instead would give another size or a red part.
    EXPECT_EQ(cut.size(), QSize(200, 150));
    EXPECT_TRUE(Bluish(cut.pixel(5, 5)) && Bluish(cut.pixel(195, 145))) << std::hex << cut.pixel(5, 5);
}

} // namespace

namespace {

TEST_F(CropTool, ReplaceWhileCroppingStartsTheToolAgainOnTheNewPicture)
{
    auto* panel = OpenOn(CoordinatePicture(200, 150));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenTool(*panel));
    // A small area, 50 x 40, so that it could not be mistaken for the whole of the next picture.
    panel->imageCanvas->Region().ResetCorner(10, 10, 60, 50); // marked on the old picture
    RecordingPickers pickers;
    pickers.openAnswers = {WritePicture(QStringLiteral("tall.png"), "PNG", {120, 300})};
    panel->ReplaceButton->click();
    ASSERT_TRUE(panel->ToolOpen());
    EXPECT_NEAR(panel->imageCanvas->PixelSize().width(), 120, 1e-9);
    EXPECT_NEAR(panel->imageCanvas->PixelSize().height(), 300, 1e-9);
    EXPECT_EQ(panel->originalImageInfoText->text(), u" Size: 120*300 ");
    panel->DoneButton->click();
    // Done without marking anything must give the whole new picture. Had the old area survived the
    // replacement, the result would be much smaller.
    EXPECT_EQ(ObjectPicture().size(), QSize(120, 300));
}

TEST_F(CropTool, TheCropViewFitsItsPictureAgainWhenThePanelChangesWidth)
{
    auto* panel = OpenOn(CoordinatePicture(1000, 600));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(OpenTool(*panel));
    const QSize wide = panel->imageCanvas->size();
    panel->imageCanvas->Region().ResetCorner(10, 10, 100, 80);
    // 900 lies below the 1024 at which the panel gets its second column.
    page->resize(900, 800); // one column: a narrower panel
    QTest::qWait(50);
    ASSERT_TRUE(panel->ToolOpen());
    const QSize narrow = panel->imageCanvas->size();
    EXPECT_LT(narrow.width(), wide.width());
    EXPECT_EQ(narrow, QSize(290, 174)); // 1000 x 600 at 0.29
    // The marked area is the whole picture again, in the new display units.
    EXPECT_EQ(panel->imageCanvas->Region().SelectedRect(), QRectF(QPointF(0, 0), QSizeF(narrow)));
    // Only the display scale has changed: 290 / 0.29 is still the full 1000 pixels of the picture.
    EXPECT_NEAR(panel->imageCanvas->PixelSize().width(), 1000, 1e-9);
    EXPECT_EQ(panel->selectInfoInBitmapText->text(), u" Size: 1000*600");
}

TEST_F(FilterTool, TheFilterViewShowsItsSourceBesideThePreviewAndSaysWhenThePreviewIsReduced)
{
    // The preview is limited to 420 on its longer side: 600 x 450 scaled by 0.7 gives 420 x 315,
    // and both captions say so. The smaller picture is within the limit and is labelled without a
    // remark.
    const struct {
        QSize size;
        const char* original;
        const char* preview;
    } cases[] = {
        {{200, 150}, " 200*150 ", " 200*150 "},
        {{600, 450}, " 420*315  (Sampled)", " 420*315  (Approximate)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        auto* panel = OpenOn(CoordinatePicture(c.size.width(), c.size.height()));
        ASSERT_NE(panel, nullptr);
        panel->FilterButton->click();
        ASSERT_TRUE(panel->ToolOpen());
        EXPECT_EQ(panel->originalImageInfoText->text(), QLatin1String(c.original));
        EXPECT_EQ(panel->selectInfoInBitmapText->text(), QLatin1String(c.preview));
        EXPECT_TRUE(panel->selectInfoInBitmapText->isVisibleTo(panel));
        EXPECT_TRUE(panel->sourceImage->isVisibleTo(panel));
        // The crop view and the filter view belong to the same panel, so opening one must hide the
        // other.
        EXPECT_FALSE(panel->imageCanvas->isVisibleTo(panel));
        // The source stays the picture as loaded whatever the filter: the small one unscaled, the large fitted.
        const QImage before = panel->sourceImage->pixmap().toImage();
        panel->cbFilter->setCurrentIndex(3);
        // Only the preview may follow the chosen filter.
        EXPECT_EQ(panel->sourceImage->pixmap().toImage(), before);
        if (c.size.width() < 238)
            EXPECT_EQ(DifferentPixels(before.convertToFormat(QImage::Format_RGB32),
                                      CoordinatePicture(c.size.width(), c.size.height())),
                      "");
        else
            EXPECT_EQ(before.size(), QSize(506, 380)); // 600 x 450 within 560 x 380
        panel->BackButton->click();
        // The first step back leaves the tool, and this one leaves the panel, so the next round
        // starts with a new opening.
        panel->GoBack();
    }
}

} // namespace
