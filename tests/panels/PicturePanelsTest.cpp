// The picture and clip-art panels opened by the real designer page's host: the packaged clip-art library and
// its thumbnails, picking and applying clip art, hostile clip-art names, the picture panel's loading by
// document kind, Replace as one undo state with a clear message for a broken file, and Export of the bytes as
// first loaded in the type they really have (checked with file(1)). Screenshots of both panels are kept.
#include "panels/object/ClipArtLibrary.h"
#include "panels/object/ClipArtPropertiesFlyout.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/ImagePropertiesFlyout.h"
#include "panels/object/ObjectPanels.h"
#include "panels/object/PictureControls.h"
#include "panels/object/PictureExport.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"
#include "support/FakeDialogs.h"

#include "canvas/XImage.h"
#include "platform/ApplicationData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace designertest;
using ApplicationSettings::ClipArtPropertiesFlyout;
using ApplicationSettings::ImagePropertiesFlyout;
namespace Library = ApplicationSettings::ClipArtLibrary;

QString Assets()
{
    return platform::ApplicationData::Current().AssetsFolder();
}

QString MimeType(const QString& path)
{
    QProcess file;
    file.start(QStringLiteral("file"), {QStringLiteral("--brief"), QStringLiteral("--mime-type"), path});
    file.waitForFinished();
    return QString::fromUtf8(file.readAllStandardOutput()).trimmed();
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Remembers the file types each save picker offered.
class RecordingPickers : public testsupport::FakePickers {
public:
    platform::StorageFile PickSave(const platform::FileSavePicker& picker) override
    {
        offered = picker.FileTypeChoices;
        return FakePickers::PickSave(picker);
    }
    QList<QPair<QString, QStringList>> offered;
};

TEST(ClipArtLibrary, EveryCategoryOfBothKindsHoldsTwelveDecodablePictures)
{
    for (const bool scrapbook : {false, true}) {
        const QString root = Library::Root(Assets(), scrapbook);
        for (const Library::Category& category : Library::Categories(scrapbook)) {
            const QStringList files = Library::ListFiles(QDir(root).filePath(category.folder));
            EXPECT_GE(files.size(), 12) << category.name.toStdString();
            for (const QString& file : files) {
                const QImage thumbnail = Library::DecodeThumbnail(file);
                EXPECT_EQ(thumbnail.size(), QSize(60, 60)) << file.toStdString();
            }
        }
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
    EXPECT_EQ(Library::FolderFor(11, false), u"objects");
    EXPECT_EQ(Library::FolderFor(-1, true), u"embellishments");
}

TEST(PictureExport, FileTypeChoicesByNameAndByBytes)
{
    using ApplicationSettings::PictureExport::ChoiceForBytes;
    using ApplicationSettings::PictureExport::ChoiceForName;
    EXPECT_EQ(ChoiceForName("a.JPG").extension, u".jpg");
    EXPECT_EQ(ChoiceForName("a.jpeg").extension, u".png"); // the name's last four characters only
    EXPECT_EQ(ChoiceForName("a.tif").name, u"Tagged Image File Format");
    EXPECT_EQ(ChoiceForName("bmp").extension, u".png");
    // A JPEG shown cropped carries the PNG work file's name: the bytes decide.
    EXPECT_EQ(ChoiceForBytes(QByteArray("\xFF\xD8\xFF\xE0", 4), "finalcropimage.png").extension, u".jpg");
    EXPECT_EQ(ChoiceForBytes(QByteArray("junk"), "x.bmp").extension, u".bmp");
}

class PicturePanels : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        XSingleton::Instance().SaveUndoState = true;
        ApplicationSettings::RegisterObjectPanels(*page);
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        XSingleton& state = XSingleton::Instance();
        state.POSTERAPP = state.SCRAPBOOKAPP = false;
        DesignerPageTest::TearDown();
    }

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
        picture->SetImage(std::make_shared<QImage>(10, 10, QImage::Format_ARGB32), nullptr);
        picture->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(picture);
        page->AddSelectionToCanvas(picture);
        return picture;
    }

    template <class Panel> Panel* OpenPanel(PanelKind kind)
    {
        host->PropertiesClick();
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(kind);
        return popup ? dynamic_cast<Panel*>(popup->Panel()) : nullptr;
    }

    static bool WaitListed(ClipArtPropertiesFlyout& panel)
    {
        for (int i = 0; i < 400 && panel.Listing(); ++i)
            QTest::qWait(5);
        return !panel.Listing();
    }

    QString WritePicture(const QString& name, const char* format, QSize size = {30, 20})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 90));
        const QString path = QDir(files.path()).filePath(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }

    static QString Artefact(const QString& name)
    {
        const QString folder = QDir::current().filePath(QStringLiteral("artefacts"));
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }

    DockedPanelHost* host = nullptr;
    QTemporaryDir files;
};

TEST_F(PicturePanels, ClipArtPanelListsObjectsAndAppliesThePickToEverySelectedClipArtInOneState)
{
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    auto b = AddPicture(QStringLiteral("ClipArt"), {150, 10, 100, 100});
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
    EXPECT_FALSE(panel->clipArtCategories->isEnabled());
    ASSERT_TRUE(WaitListed(*panel));
    const QStringList animals = Library::ListFiles(QDir(Library::Root(Assets(), false)).filePath("animals"));
    ASSERT_EQ(panel->itemGridView->count(), animals.size());
    const auto states = page->undoShapeListList.size();
    panel->itemGridView->setCurrentRow(3);
    EXPECT_EQ(page->undoShapeListList.size(), states);
    EXPECT_EQ(a->ImageFileName, QString());

    EXPECT_TRUE(page->grab().save(Artefact(QStringLiteral("clipart-panel.png"))));
    panel->ApplyButton->click();
    const QString stored = QStringLiteral("animals\\") + QFileInfo(animals.at(3)).fileName();
    EXPECT_EQ(a->ImageFileName, stored);
    EXPECT_EQ(b->ImageFileName, stored);
    EXPECT_EQ(a->bitmapImage->size(), QImage(animals.at(3)).size());
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
}

TEST_F(PicturePanels, ClipArtApplyWithoutAPickChangesNothingAndTheScrapbookShowsEmbellishments)
{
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
    panel->Picture->FillOpacity->slider()->setValue(panel->Picture->FillOpacity->slider()->maximum() / 2);
    EXPECT_NEAR(a->FillOpacity, 0.5, 1e-9);
    EXPECT_EQ(panel->Picture->FillOpacity->caption(), u"Clip Art Opacity - 0.5");
    panel->Picture->cbAspectRatio->setChecked(true);
    EXPECT_TRUE(a->MaintainAspectRatio);
    panel->Picture->cbAspectRatio->setChecked(false);
    EXPECT_FALSE(a->MaintainAspectRatio);
    WaitListed(*panel);
}

TEST_F(PicturePanels, HostileClipArtNamesOpenNothingOutsideTheLibrary)
{
    // A decoy beside the library and one far away: a name that leads to either must change nothing.
    const QString outside = WritePicture(QStringLiteral("decoy.png"), "PNG");
    const QString beside = QDir(Library::Root(Assets(), false)).filePath(QStringLiteral("../decoy-i40.png"));
    ASSERT_TRUE(QFile::copy(outside, beside) || QFile::exists(beside));
    auto a = AddPicture(QStringLiteral("ClipArt"), {10, 10, 100, 100});
    page->SaveStateForUndo();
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
        EXPECT_EQ(a->bitmapImage->size(), QSize(10, 10)) << name.toStdString();
    }
    QFile::remove(beside);
}

TEST_F(PicturePanels, PicturePanelInTheLabelKindShowsNameAndSizeAndReplaces)
{
    auto a = AddPicture(QStringLiteral("File"), {10, 20, 120, 60});
    page->SetImage(platform::StorageFile(WritePicture(QStringLiteral("first.png"), "PNG")));
    auto* panel = OpenPanel<ImagePropertiesFlyout>(PanelKind::ImagePropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FilenameTextBox->text(), u"first.png");
    EXPECT_EQ(panel->Picture->Dimensions->XTextBox->text(), u"10");
    EXPECT_EQ(panel->Picture->Dimensions->HeightTextBox->text(), u"60");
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
        f.write(Bytes(second).left(40)); // a truncated picture
    }
    const auto states = page->undoShapeListList.size();
    pickers.openAnswers = {broken, QString(), second};
    panel->Replace_Button_Tapped_1(); // broken: a message, nothing changed
    EXPECT_TRUE(panel->statusText->isVisible());
    EXPECT_TRUE(panel->statusText->text().contains("broken.png"));
    EXPECT_EQ(a->ImageFileName, u"first.png");
    panel->Replace_Button_Tapped_1(); // cancelled
    EXPECT_EQ(page->undoShapeListList.size(), states);
    panel->Replace_Button_Tapped_1();
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".bmp", ".jpg", ".png", ".tif"}));
    EXPECT_EQ(a->ImageFileName, u"second.jpg");
    EXPECT_EQ(panel->FilenameTextBox->text(), u"second.jpg");
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    ASSERT_TRUE(a->GetOriginalFileStream());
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
    EXPECT_EQ(panel->Picture->Dimensions->WidthTextBox->text(), u"--");
    EXPECT_FALSE(panel->Picture->cbAspectRatio->isChecked());
    EXPECT_EQ(panel->Picture->FillOpacity->caption(), u"Image Opacity");
    EXPECT_TRUE(panel->ExportButton->isVisible());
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
        ASSERT_EQ(pickers.offered.size(), 1) << c.name;
        EXPECT_EQ(pickers.offered.first().second, QStringList{QLatin1String(c.extension)}) << c.name;
        EXPECT_EQ(pickers.lastSuggestedFileName, u"image");
        EXPECT_EQ(Bytes(target), Bytes(source)) << c.name;
        EXPECT_EQ(MimeType(target), QLatin1String(c.mime)) << c.name;
        EXPECT_EQ(dialogs.shown.size(), 1);
        panel->GoBack();
    }
}

} // namespace
