// New pictures for the selected picture objects and the page background, on the real page.
#include "DesignerPageFixture.h"

#include "app/state/PageVO.h"
#include "canvas/XImage.h"
#include "canvas/XText.h"
#include "platform/ApplicationData.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

using namespace designertest;
using Rad::Iviru::Value::ImageVO;

namespace {

// Gives the tests a real open page with undo recording on. The helpers put selected pictures on it
// and write image files, the page's setters are then called, and the tests read the results from
// the pictures and the length of the undo list.
class PictureSettersTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        // The tests count entries in the undo list, so recording has to be switched on in the
        // shared state.
        XSingleton::Instance().SaveUndoState = true;
    }

    // Each call adds to the selection and does not replace it, so two calls leave both pictures
    // selected and one setter call reaches both.
    std::shared_ptr<XImage> Picture(const QRectF& box)
    {
        auto picture = std::make_shared<XImage>();
        picture->x = box.x();
        picture->y = box.y();
        picture->width = box.width();
        picture->height = box.height();
        picture->ImageType = QStringLiteral("File");
        // A 10 x 10 bitmap with no stream: a stream found on the picture later must come from the
        // setter under test.
        picture->SetImage(std::make_shared<QImage>(10, 10, QImage::Format_ARGB32), nullptr);
        picture->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(picture);
        page->AddSelectionToCanvas(picture);
        return picture;
    }

    QString WritePicture(const QString& folder, const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        const QString path = QDir(folder).filePath(name);
        // EXPECT is used because gtest's fatal ASSERT needs a function that returns void.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A crop or filter result as the tools leave it in the temporary folder.
    QString WriteResult(const QString& name, QSize size)
    {
        WritePicture(platform::ApplicationData::Current().TemporaryFolder(), name, size);
        // Only the bare name goes back, as SetCroppedImageFile looks it up in the temporary folder
        // itself.
        return name;
    }

    QTemporaryDir files;
};

TEST_F(PictureSettersTest, TwoPicturesGivenOneFileGetTheirOwnStreamsAndOneState)
{
    auto a = Picture({10, 10, 100, 50});
    auto b = Picture({10, 100, 100, 50});
    const QString path = WritePicture(files.path(), "photo.png", {40, 10});
    const auto states = page->undoShapeListList.size();

    page->SetImage(platform::StorageFile(path));

    // One state for the whole call, not one for each picture, so a single undo takes back both.
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    ASSERT_TRUE(a->fileStream && b->fileStream);
    EXPECT_NE(a->fileStream, b->fileStream);
    EXPECT_NE(a->bitmapImage, b->bitmapImage);
    EXPECT_EQ(a->bitmapImage->size(), QSize(40, 10));
    // The ratio is height over width of the file: 10 / 40 = 0.25. The box keeps its 100 x 50 all
    // the same, although that ratio would give a height of 25.
    EXPECT_DOUBLE_EQ(a->InverseAspectRatio, 0.25);
    EXPECT_EQ(a->ImageFileName, u"photo.png");
    EXPECT_EQ(a->width, 100);
    EXPECT_EQ(a->height, 50);
    EXPECT_FALSE(XSingleton::Instance().Busy);
}

TEST_F(PictureSettersTest, CropKeepsThePictureAsLoadedAndANewFileDropsIt)
{
    auto picture = Picture({10, 10, 300, 90});
    page->SetImage(platform::StorageFile(WritePicture(files.path(), "photo.png", {30, 9})));
    const auto loaded = picture->fileStream;
    page->SetImageFilterCropInfo(std::make_shared<ImageVO>());
    page->GetImageFilterCropInfo()->hasCropping = true;

    // The first crop puts the loaded stream aside as the original. The second must not overwrite
    // it with the stream of crop1, or the unedited picture would be lost.
    page->SetCroppedImageFile(WriteResult("crop1.png", {20, 9}));
    page->SetCroppedImageFile(WriteResult("crop2.png", {10, 9}));
    EXPECT_EQ(picture->originalFileStream, loaded) << "two crops in a row start from the loaded picture";
    EXPECT_EQ(page->GetOriginalImageFileStream(), loaded);
    EXPECT_NE(picture->fileStream, loaded);
    EXPECT_EQ(picture->ImageFileName, u"crop2.png");

    // Clip art keeps the unedited picture and the settings.
    page->SetImage(QStringLiteral("objects\\Default.png"));
    EXPECT_EQ(picture->originalFileStream, loaded);
    EXPECT_TRUE(picture->imagevo->hasCropping);
    EXPECT_EQ(picture->ImageFileName, u"objects\\Default.png");

    // A new file starts over.
    page->SetImage(platform::StorageFile(WritePicture(files.path(), "other.png", {8, 8})));
    EXPECT_EQ(picture->originalFileStream, nullptr);
    EXPECT_EQ(picture->originalBitmapImage, nullptr);
    EXPECT_FALSE(picture->imagevo->hasCropping);
    // With no original kept, the getter falls back to the current stream.
    EXPECT_EQ(page->GetOriginalImageFileStream(), picture->fileStream);
}

TEST_F(PictureSettersTest, CropResultSetsTheHeightOnlyWhenTheRatioIsKept)
{
    for (const bool keep : {true, false}) {
        // Deselects the picture of the first round, so the crop reaches only the new one.
        page->ClearAllSelection();
        auto picture = Picture({10, 10, 300, 40});
        picture->MaintainAspectRatio = keep;
        page->SetCroppedImageFile(WriteResult("crop.png", {200, 100}));
        // The result is 200 x 100, a ratio of 0.5, so a width of 300 gives a height of 150 when
        // the ratio is kept. Otherwise the height stays at 40, but the ratio is stored in both
        // cases.
        EXPECT_DOUBLE_EQ(picture->height, keep ? 150 : 40) << keep;
        EXPECT_DOUBLE_EQ(picture->InverseAspectRatio, 0.5);
    }
}

TEST_F(PictureSettersTest, NamesThatLeadOutsideTheirFolderChangeNothing)
{
    auto picture = Picture({10, 10, 100, 50});
    const auto before = picture->bitmapImage;
    const QString outside = WritePicture(files.path(), "secret.png", {5, 5});
    // Leads from the temporary folder to a picture that really exists, so a refusal cannot be put
    // down to a missing file.
    const QString up = QDir(platform::ApplicationData::Current().TemporaryFolder()).relativeFilePath(outside);
    const auto states = page->undoShapeListList.size();
    for (const QString& name : {up, outside, QString("../secret.png"), QString("")})
        page->SetCroppedImageFile(name);
    for (const QString& name : {outside, QString("objects\\..\\..\\secret.png"), QString("nowhere\\Default.png")})
        page->SetImage(name);
    EXPECT_EQ(picture->bitmapImage, before);
    // Four crop names and three clip art names make seven calls. Each adds an undo state even
    // though the picture keeps its bitmap.
    EXPECT_EQ(page->undoShapeListList.size(), states + 7);
}

TEST_F(PictureSettersTest, OnlyPicturesOfTheSelectionChange)
{
    auto text = std::make_shared<XText>();
    text->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(text);
    page->AddSelectionToCanvas(text);
    auto picture = Picture({10, 10, 100, 50});
    page->SetImage(platform::StorageFile(WritePicture(files.path(), "photo.png", {4, 4})));
    EXPECT_EQ(picture->ImageFileName, u"photo.png");
    // The text object has an ImageFileName of its own, so a setter that skipped the type check
    // would leave the name here.
    EXPECT_NE(text->ImageFileName, u"photo.png");
}

TEST_F(PictureSettersTest, BackgroundPictureFillsThePageAndNullsRemoveIt)
{
    auto pageVO = std::make_shared<Rad::Iviru::Value::PageVO>();
    // The size differs from the 20 x 10 bitmap, which shows that the background's image element
    // takes the page size and not the picture's.
    pageVO->Width = 816;
    pageVO->Height = 1056;
    XSingleton::Instance().PageVO = pageVO;
    const auto states = page->undoShapeListList.size();
    auto bitmap = std::make_shared<QImage>(20, 10, QImage::Format_ARGB32);
    auto rotated = std::make_shared<QImage>(10, 20, QImage::Format_ARGB32);
    auto stream = std::make_shared<QBuffer>();
    page->SetTemplateBackgroundImageName(QStringLiteral("paper.png"));
    page->SetTemplateBackgroundImageWithRotatedSupport(stream, bitmap, rotated);
    // Held by reference across the second call, so the checks after it look at the same background
    // object.
    const XBackground& bg = *XCanvasSingleton::Instance().LabelBackground;
    EXPECT_EQ(bg.BackgroundFileName, u"paper.png");
    EXPECT_EQ(bg.GetBitmapImage(), bitmap);
    EXPECT_EQ(bg.GetRotatedBitmapImage(), rotated);
    EXPECT_EQ(bg.GetFileStream(), stream);
    ASSERT_TRUE(bg.GetImage());
    EXPECT_EQ(bg.GetImage()->Width(), 816);
    EXPECT_EQ(bg.GetImage()->Height(), 1056);

    // Nulls are a valid request that removes the bitmap, the rotated bitmap and the stream
    // together. Neither this call nor the one before adds an undo state.
    page->SetTemplateBackgroundImageWithRotatedSupport(nullptr, nullptr, nullptr);
    EXPECT_EQ(bg.GetBitmapImage(), nullptr);
    EXPECT_EQ(bg.GetRotatedBitmapImage(), nullptr);
    EXPECT_EQ(bg.GetFileStream(), nullptr);
    EXPECT_EQ(page->undoShapeListList.size(), states);
}

} // namespace
