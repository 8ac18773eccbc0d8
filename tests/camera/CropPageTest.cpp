// The crop page with a generated picture whose pixel (x, y) tells x and y: the size limit, handles dragged by
// mouse and by two touch points at once, the report, and saving a fractional selection in each of the four
// types, compared with ImageMagick's crop of the same rectangle.
#include "camera/CropPage.h"
#include "app/state/XCanvasSingleton.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "designer/LabelPage.h"
#include "platform/Frame.h"
#include "support/FakeDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointingDevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

using Rad::Iviru::XCanvas::CropCanvas;
using Rad::Iviru::XCanvas::CropPage;
using Rad::Iviru::XCanvas::SelectedRegion;

// Red and green hold the low eight bits of x and y, and blue holds the next four bits of each, x
// in its upper half. For (300, 200) that is red 44, green 200 and blue 16. Colours are distinct
// for coordinates up to 4095, so a crop that is off by one pixel shows up.
QColor code(int x, int y)
{
    return QColor(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

// The buttons given to an event are those held after it, so a release reports none. The event is
// sent directly and not posted, so the widget has handled it when this returns.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF position)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The halfway move makes the page handle a drag in more than one step, as with a real mouse.
void drag(QWidget* widget, QPointF from, QPointF to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2);
    sendMouse(widget, QEvent::MouseMove, to);
    sendMouse(widget, QEvent::MouseButtonRelease, to);
}

// The default name ends in .png, which makes the save lossless, so the coded colours survive in
// the file.
QString codedPicture(const QString& folder, QSize size, const char* name = "coded.png")
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, code(x, y));
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    picture.save(path);
    return path;
}

// Each test gets a shown frame with the crop page in it. Members are destroyed in reverse order,
// so the frame goes before the fake pickers and the folder that its page works with.
class CropPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(1200, 800);
        frame.show();
        ASSERT_TRUE(frame.Navigate(platform::PageType::Of<CropPage>(QString::fromLatin1(CropPage::TypeName))));
        page = dynamic_cast<CropPage*>(frame.Content());
        ASSERT_TRUE(page);
        // Lets the events of showing and layout run before a test asks for visibility or handle
        // positions.
        QTest::qWait(20);
    }
    void load(const QString& path)
    {
        // The answer has to be ready before the click, which is what asks for a file. Running the
        // events afterwards finishes what loading has queued.
        pickers.openAnswers = {path};
        page->openImageButton_Click();
        QCoreApplication::processEvents();
    }
    // Asked anew for each drag, because the handles move with the selection.
    QPointF corner(const QString& name) const { return page->imageCanvas->HandleRect(name).center(); }

    QTemporaryDir folder;
    testsupport::FakePickers pickers;
    platform::Frame frame;
    CropPage* page = nullptr;
};

TEST_F(CropPageFixture, ArrivingWithNothingSelectedShowsNoPicture)
{
    EXPECT_FALSE(page->imageCanvas->isVisible());
    EXPECT_FALSE(page->statusText->text().isEmpty());
    page->saveImageButton_Click(); // nothing to save: a message, no failure
    EXPECT_FALSE(page->statusText->text().isEmpty());
}

TEST_F(CropPageFixture, APictureOfTwiceTheCornerSizeIsTakenOnePixelLessIsRefused)
{
    // The limit is inclusive and holds for each side on its own: the first picture has exactly
    // this width, the second is one pixel short in height. Both use 100 for the other side, so
    // twice the corner size must not exceed 100.
    const double least = 2 * page->CornerSize();
    load(codedPicture(folder.path(), QSize(int(least), 100)));
    EXPECT_TRUE(page->imageCanvas->isVisible());
    EXPECT_EQ(page->originalImageInfoText->text(), QStringLiteral("Original Image Size: %1*100 ").arg(least));
    load(codedPicture(folder.path(), QSize(100, int(least) - 1), "small.png"));
    // A refused picture also takes the one shown before it off the page.
    EXPECT_FALSE(page->imageCanvas->isVisible());
    EXPECT_EQ(page->statusText->text(), QStringLiteral("Please select an image which is larger than %1*%1").arg(least));
}

TEST_F(CropPageFixture, AShownPictureIsSelectedWholeAndHandlesStopAtEdgesAndTheMinimum)
{
    load(codedPicture(folder.path(), QSize(400, 300)));
    ASSERT_TRUE(page->imageCanvas->isVisible());
    // At scale 1, canvas and picture coordinates are the same, so the tests can use picture pixels
    // as pointer positions.
    EXPECT_EQ(page->Region().SelectedRect(), QRectF(0, 0, 400, 300)) << "shown at scale 1 in a larger area";
    EXPECT_EQ(page->selectInfoInBitmapText->text(), QStringLiteral("Start Point: (0,0)  Size: 400*300"));
    CropCanvas* canvas = page->imageCanvas;
    // The top left handle dragged past the bottom right one stops the minimum short of it.
    drag(canvas, corner(SelectedRegion::TopLeftCornerName), QPointF(390, 290));
    // The drag aimed at (390, 290), only 10 short of the opposite corner in each direction. The
    // corner stops where the minimum size is still left, at 400 - least and 300 - least, and the
    // bottom right corner isn't pushed along.
    const double least = page->Region().MinSelectRegionSize();
    EXPECT_EQ(page->Region().SelectedRect().topLeft(), QPointF(400 - least, 300 - least));
    // The bottom right handle dragged out of the picture stops at its edge.
    drag(canvas, corner(SelectedRegion::BottomRightCornerName) - QPointF(4, 4), QPointF(600, 500));
    // The drag began 4 pixels up and left of the handle's centre, towards the inside of the
    // picture. Its target lies 200 pixels outside in both directions, and the corner is held at
    // (400, 300).
    EXPECT_EQ(page->Region().SelectedRect().bottomRight(), QPointF(400, 300));
}

TEST_F(CropPageFixture, TwoTouchPointsMoveTwoCornersAtOnce)
{
    load(codedPicture(folder.path(), QSize(400, 300)));
    CropCanvas* canvas = page->imageCanvas;
    QPointingDevice* screen = QTest::createTouchDevice();
    const QPoint topLeft = corner(SelectedRegion::TopLeftCornerName).toPoint();
    // The press is 5 pixels off the handle's centre, again towards the inside. The later positions
    // are counted from the press, so the corner should move by the same distance and not jump to
    // the finger.
    const QPoint bottomRight = corner(SelectedRegion::BottomRightCornerName).toPoint() - QPoint(5, 5);
    // A touch sequence sends its event when the temporary object ends with the statement. Chaining
    // both points in one statement therefore puts them into a single event, which is what makes
    // the two corners move at once.
    QTest::touchEvent(canvas, screen).press(1, topLeft, canvas).press(2, bottomRight, canvas);
    QTest::touchEvent(canvas, screen)
        .move(1, topLeft + QPoint(30, 20), canvas)
        .move(2, bottomRight - QPoint(50, 40), canvas);
    QTest::touchEvent(canvas, screen)
        .release(1, topLeft + QPoint(30, 20), canvas)
        .release(2, bottomRight - QPoint(50, 40), canvas);
    // The corners started at (0, 0) and (400, 300), and moving by (30, 20) and (-50, -40) gives
    // (30, 20) and (350, 260). The tolerance of 1 allows for the handle centres having been
    // rounded to whole pixels.
    const QRectF moved = page->Region().SelectedRect();
    EXPECT_NEAR(moved.left(), 30, 1);
    EXPECT_NEAR(moved.top(), 20, 1);
    EXPECT_NEAR(moved.right(), 350, 1);
    EXPECT_NEAR(moved.bottom(), 260, 1);
    EXPECT_EQ(page->selectInfoInBitmapText->text(), QStringLiteral("Start Point: (%1,%2)  Size: %3*%4")
                                                        .arg(int(moved.left()))
                                                        .arg(int(moved.top()))
                                                        .arg(int(moved.width()))
                                                        .arg(int(moved.height())));
}

// Needs ImageMagick's convert command on the path; without it the result is a null image, which
// the caller's size check catches. The geometry is width x height + left + top, and +repage drops
// the offset that a crop would otherwise keep in the PNG.
QImage magickCrop(const QString& source, const QString& geometry, const QString& out)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {source, QStringLiteral("-crop"), geometry, QStringLiteral("+repage"), out});
    convert.waitForFinished(30000);
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

TEST_F(CropPageFixture, SavingAFractionalSelectionWritesWholePixelsInEachType)
{
    const QString source = codedPicture(folder.path(), QSize(400, 300));
    load(source);
    // The arguments are left, top, right and bottom. Fractions are cut off and not rounded: the
    // start (10.3, 20.7) becomes (10, 20) and the size 200.6 by 100.2 becomes 200 by 100, where
    // rounding would give a top of 21 and a width of 201.
    page->Region().ResetCorner(10.3, 20.7, 10.3 + 200.6, 20.7 + 100.2);
    const QImage expected = magickCrop(source, QStringLiteral("200x100+10+20"), folder.filePath("magick.png"));
    ASSERT_EQ(expected.size(), QSize(200, 100));
    // The first bytes show that the extension really chose the encoder. Pixels are compared only
    // for the lossless types, since JPEG changes the colours.
    struct Type {
        const char* extension;
        QByteArray magic;
        bool lossless;
    };
    for (const Type& type :
         {Type{".jpg", QByteArray("\xFF\xD8\xFF", 3), false}, Type{".jpeg", QByteArray("\xFF\xD8\xFF", 3), false},
          Type{".png", QByteArray("\x89PNG", 4), true}, Type{".bmp", QByteArray("BM", 2), true}}) {
        SCOPED_TRACE(type.extension);
        const QString target = folder.filePath(QStringLiteral("out") + QLatin1String(type.extension));
        pickers.saveAnswers = {target};
        page->saveImageButton_Click();
        // The suggestion is built from the source's name and the cropped size. It stays .png in
        // each round; the type written follows the name that was picked.
        EXPECT_EQ(pickers.lastSuggestedFileName, QStringLiteral("coded_200x100.png"));
        EXPECT_EQ(page->statusText->text(), QStringLiteral("The cropped bitmap is saved."));
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(type.magic.size()) == type.magic);
        const QImage saved = QImage(target).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), QSize(200, 100));
        if (type.lossless) {
            // Differences are counted so that a bad crop gives one failure and not up to 20000.
            int different = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x)
                    different += saved.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(different, 0);
        }
    }
}

} // namespace

namespace {

// Somewhere to navigate to, so that the crop page is left.
class PlainPage : public platform::Page {};

// The picture handed over by the designer: the first selected object's picture when it is one, else nothing.
TEST(CropPageHandOver, TakesTheFirstSelectedPictureAndNothingElse)
{
    QTemporaryDir folder;
    QFile coded(codedPicture(folder.path(), QSize(300, 200)));
    ASSERT_TRUE(coded.open(QIODevice::ReadOnly));
    auto bytes = std::make_shared<QBuffer>();
    // QBuffer ignores setData while it is open, so the data has to go in first.
    bytes->setData(coded.readAll());
    bytes->open(QIODevice::ReadOnly);

    Rad::Iviru::XCanvas::LabelPage designer;
    // The singleton gets the address of a local object, so it is cleared at the end of the test
    // before the designer is destroyed.
    Rad::Iviru::XCanvas::XCanvasSingleton::Instance().RootPage = &designer;
    auto picture = std::make_shared<Rad::Iviru::XCanvas::XImage>();
    picture->ImageType = QStringLiteral("File");
    picture->fileStream = bytes;
    auto box = std::make_shared<Rad::Iviru::XCanvas::XRectangle>();

    struct Case {
        const char* name;
        QList<std::shared_ptr<Rad::Iviru::XCanvas::XShape>> selection;
        bool shown;
    };
    // The second case has a picture in the selection too, but behind a rectangle. It shows that
    // only the first object counts and that the list isn't searched.
    for (const Case& c : {Case{"a picture", {picture, box}, true}, Case{"a rectangle first", {box, picture}, false},
                          Case{"nothing", {}, false}}) {
        SCOPED_TRACE(c.name);
        // Has to be set before navigating, because the page takes over the selection when it is
        // arrived at. The new frame in each round gives a new page that does so again.
        designer.SelectionList = std::make_shared<Rad::Iviru::XCanvas::XShapeCollection>(c.selection);
        platform::Frame frame;
        frame.resize(1200, 800);
        frame.show();
        ASSERT_TRUE(frame.Navigate(platform::PageType::Of<CropPage>(QString::fromLatin1(CropPage::TypeName))));
        auto* page = dynamic_cast<CropPage*>(frame.Content());
        QTest::qWait(30);
        EXPECT_EQ(page->imageCanvas->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(page->SourcePixelWidth(), 300u);
            EXPECT_EQ(QFileInfo(page->SourceImageFile().Path()).fileName(), QStringLiteral("cropimage.png"));
            // Previews cut after the page was left are never shown on it.
            page->UpdatePreviewImage();
            frame.Navigate(platform::PageType::Of<PlainPage>(QStringLiteral("plain")));
            // First the workers have to finish, then the events they queued for this thread have
            // to run. Without both steps the zero below would prove nothing, as a late preview
            // might still be on its way.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            EXPECT_EQ(page->PreviewShown(), 0u);
        } else {
            EXPECT_FALSE(page->statusText->text().isEmpty());
        }
    }
    Rad::Iviru::XCanvas::XCanvasSingleton::Instance().RootPage = nullptr;
}

TEST(CropPagePreview, OnlyTheNewestRedrawIsShown)
{
    QTemporaryDir folder;
    testsupport::FakePickers pickers;
    platform::Frame frame;
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(frame.Navigate(platform::PageType::Of<CropPage>(QString::fromLatin1(CropPage::TypeName))));
    auto* page = dynamic_cast<CropPage*>(frame.Content());
    pickers.openAnswers = {codedPicture(folder.path(), QSize(400, 300))};
    page->openImageButton_Click();
    // No events run between the redraws, so no queued result can be delivered until all five have
    // been started. Their left edges are 0, 10, 20, 30 and 40.
    for (int i = 0; i < 5; ++i) {
        page->Region().ResetCorner(10 * i, 10, 200, 200);
        page->UpdatePreviewImage();
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->PreviewShown(), page->PreviewsStarted());
    ASSERT_NE(page->previewImage->pixmap().toImage().width(), 0);
    // The width tells which redraw is on show: 200 - 40 is 160, while the earlier ones would be
    // 200, 190, 180 or 170 wide.
    EXPECT_EQ(page->previewImage->pixmap().width(), 160) << "the last selection, 40 to 200";
}

} // namespace
