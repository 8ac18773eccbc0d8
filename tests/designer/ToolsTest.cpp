// The tools on the real page: a drag with each creation tool makes that kind at the dragged box with the
// current style; pictures come from a picked file or the packaged clip art.
#include "DesignerPageFixture.h"

#include "app/state/BarcodeFontRegistration.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"
#include "support/BarcodeOracles.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

using namespace designertest;

namespace {

struct ToolCase {
    const char* name;
    // A pointer to the member, not to a button, because the table of cases is built before any
    // page exists. The test applies it to its own page.
    QToolButton* LabelPage::*button;
    const char* kind;
    double strokeThickness;
    const char* answer; // to the picture question
};

class ToolDragTest : public DesignerPageTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolDragTest, DragCreatesTheKindAtTheBoxWithTheCurrentStyle)
{
    const ToolCase c = GetParam();
    QTemporaryDir pictures;
    const QString picture = pictures.filePath("photo.png");
    QImage(40, 20, QImage::Format_ARGB32).save(picture);
    // The file is queued for each case, whatever the tool, while the answer to the picture
    // question is queued only where the case has one.
    pickers.openAnswers << picture;
    if (c.answer)
        dialogs.answers << QString::fromLatin1(c.answer);
    Open();
    page->currentFillColor = QColor(Qt::yellow);
    page->currentStrokeColor = QColor(Qt::red);
    page->currentStrokeStyle = QStringLiteral("Dash");
    page->currentGradientRatio = 30;
    // Read before the drag: the new object takes this z-index, and the shared counter then moves
    // on by 20 for the next one.
    const int z = XCanvasSingleton::Instance().CurrentZIndex;
    const auto undoStates = page->undoShapeListList.size();

    (page.get()->*c.button)->click();
    ASSERT_EQ(page->editMode, LabelPage::EditMode::CREATE);
    // Dragged up and to the left: the box is the normalised rectangle.
    const QPointF from(220, 150), to(60, 70);
    Drag(from, to);
    // After the mapping, a is the lower right corner and b the upper left, the reverse of the
    // usual drag. The box starts at b and measures a - b, nominally 160 by 80.
    const QPointF a = Seen(from), b = Seen(to);

    ASSERT_EQ(page->ShapeList->size(), 1) << c.name;
    const std::shared_ptr<XShape> shape = page->ShapeList->at(0);
    EXPECT_EQ(shape->KindName(), QString::fromLatin1(c.kind));
    EXPECT_NEAR(shape->x, b.x(), 1e-9);
    EXPECT_NEAR(shape->y, b.y(), 1e-9);
    if (shape->KindName() == QLatin1String("XBarcode")) {
        // A barcode's box grows from the dragged one to hold its whole symbol.
        EXPECT_GE(shape->width, a.x() - b.x() - 1e-9);
        EXPECT_GE(shape->height, a.y() - b.y() - 1e-9);
    } else {
        EXPECT_NEAR(shape->width, a.x() - b.x(), 1e-9);
        EXPECT_NEAR(shape->height, a.y() - b.y(), 1e-9);
    }
    EXPECT_EQ(shape->fillColor, QColor(Qt::yellow));
    EXPECT_EQ(shape->strokeColor, QColor(Qt::red));
    EXPECT_EQ(shape->strokeStyle, QStringLiteral("Dash"));
    EXPECT_EQ(shape->GradientRatio, 30);
    // The test sets neither this nor the font's fill style, so both are the values that a new
    // object starts with.
    EXPECT_EQ(shape->gradientDirection, QStringLiteral("Forward Diagonal"));
    EXPECT_EQ(shape->fontfillStyle, QStringLiteral("Solid"));
    EXPECT_EQ(shape->StrokeThickness, c.strokeThickness);
    EXPECT_EQ(shape->zIndex, z);
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, z + 20);
    EXPECT_TRUE(shape->Selected);
    EXPECT_EQ(page->SelectionList->size(), 1);
    EXPECT_TRUE(page->mainCanvas->Children().Contains(shape->GetElement()));
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    EXPECT_TRUE(page->HandButton->isChecked());
    EXPECT_EQ(page->undoShapeListList.size(), undoStates + 1);
    EXPECT_EQ(page->currentPointerID, 0u);
    EXPECT_EQ(page->marquee, nullptr);
    // The picture tool asks its question in a popup. If the flag stayed set afterwards, the page
    // would go on ignoring keys.
    EXPECT_FALSE(page->DisplayingPopup);
}

// The picture button appears twice and differs only in the answer to its question, so both ways of
// getting a picture pass the same checks. Texts and barcodes start without a stroke, hence the 0.
INSTANTIATE_TEST_SUITE_P(Tools, ToolDragTest,
                         ::testing::Values(ToolCase{"rectangle", &LabelPage::RectangleButton, "XRectangle", 1, nullptr},
                                           ToolCase{"ellipse", &LabelPage::EllipseButton, "XEllipse", 1, nullptr},
                                           ToolCase{"line", &LabelPage::LineButton, "XLine", 1, nullptr},
                                           ToolCase{"text", &LabelPage::TextButton, "XText", 0, nullptr},
                                           ToolCase{"barcode", &LabelPage::BarcodeButton, "XBarcode", 0, nullptr},
                                           ToolCase{"pictureFile", &LabelPage::ImageButton, "XImage", 1, "File"},
                                           ToolCase{"clipArt", &LabelPage::ImageButton, "XImage", 1, "ClipArt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerPageTest, PictureFromAFileKeepsItsBaseNameAndRatioAndClearsBusy)
{
    QTemporaryDir pictures;
    const QString path = pictures.filePath("wide photo.png");
    QImage(80, 20, QImage::Format_ARGB32).save(path);
    pickers.openAnswers << path;
    dialogs.answers << "File";
    Open();
    page->ImageButton->click();
    Drag({40, 40}, {140, 90});
    ASSERT_EQ(page->ShapeList->size(), 1);
    auto& image = static_cast<XImage&>(*page->ShapeList->at(0));
    EXPECT_EQ(image.ImageType, QStringLiteral("File"));
    EXPECT_EQ(image.ImageFileName, QStringLiteral("wide photo.png"));
    // Height over width: 20 / 80 = 0.25.
    EXPECT_DOUBLE_EQ(image.InverseAspectRatio, 0.25);
    ASSERT_TRUE(image.bitmapImage);
    EXPECT_EQ(image.bitmapImage->size(), QSize(80, 20));
    // A picture is loaded with this flag raised, and pointer input is dropped as long as it is up,
    // so it must be down again once the object exists.
    EXPECT_FALSE(XSingleton::Instance().Busy);
    EXPECT_EQ(pickers.lastOpenFilter, (QStringList{".jpg", ".jpeg", ".png", ".bmp", ".tif", ".tiff"}));
    EXPECT_TRUE(dialogs.shown.contains("Do you want to add an Image from File or the Clip Art library?"));
}

TEST_F(DesignerPageTest, PictureThatIsNotOneOrCancelCreatesNothing)
{
    QTemporaryDir pictures;
    const QString broken = pictures.filePath("broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first eight bytes are the true PNG signature and the rest is no valid chunk, so
        // neither the name nor the start of the file gives it away; only decoding does.
        file.write("\x89PNG\r\n\x1a\n not really");
    }
    // A PNG header that claims a picture far beyond the decoding limit.
    const QString huge = pictures.filePath("huge.png");
    {
        QImage small(1, 1, QImage::Format_ARGB32);
        small.save(huge);
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const char size[8] = {0, 1, (char)0x86, (char)0xA0, 0, 1, (char)0x86, (char)0xA0}; // 100000 x 100000
        // In a PNG, the width and height follow the 8 signature bytes and the 8 bytes of length
        // and type of the first chunk, hence offset 16. Each is four bytes, highest first:
        // 0x000186A0 is 100000. The length is passed to QByteArray because the data starts with a
        // zero byte.
        bytes.replace(16, 8, QByteArray(size, 8));
        // Reading has left the position at the end, and writing from there would append a second
        // copy instead of changing the header.
        file.seek(0);
        file.write(bytes);
    }
    // A picture a document could not embed is refused when it is picked, not lost when the label is saved.
    const QString oversized = pictures.filePath("oversized.png");
    {
        ASSERT_TRUE(QImage(2, 2, QImage::Format_ARGB32).save(oversized));
        QFile file(oversized);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // One byte more than 64 MiB. The picture at the start of the file remains a proper 2 by 2
        // image, so size is the only ground for refusing it.
        ASSERT_TRUE(file.resize((qint64(64) << 20) + 1)); // sparse: costs no disk
    }
    // Five rounds use up these answers. The first three pick a bad file and close the message with
    // OK, the fourth picks File but leaves the file dialog with nothing chosen, and the fifth
    // cancels the question itself. Messages beyond these would shift the queue and upset the later
    // rounds.
    pickers.openAnswers << broken << huge << oversized << QString();
    dialogs.answers << "File"
                    << "OK"
                    << "File"
                    << "OK"
                    << "File"
                    << "OK"
                    << "File"
                    << "Cancel";
    Open();
    for (int i = 0; i < 5; ++i) {
        page->ImageButton->click();
        Drag({40, 40}, {140, 90});
        EXPECT_TRUE(page->ShapeList->isEmpty()) << i;
        EXPECT_FALSE(XSingleton::Instance().Busy) << i;
        EXPECT_FALSE(page->DisplayingPopup) << i;
        EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND) << i;
    }
    // The question about file or clip art names no file, so filtering for ".png" leaves just the
    // refusals, in the order of the picks.
    const QStringList refusals = dialogs.shown.filter(QStringLiteral(".png"));
    ASSERT_EQ(refusals.size(), 3) << dialogs.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("\"broken.png\" is not a picture")));
    EXPECT_TRUE(refusals[1].contains(QStringLiteral("\"huge.png\" is not a picture")));
    EXPECT_TRUE(refusals[2].contains(QStringLiteral("\"oversized.png\" is larger than 64 MiB")));
    // The keyboard still works afterwards.
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    // A popup flag left set by one of the refusals would make the page ignore the arrow key, and
    // the object would stay at x = 40.
    Press({70, 70});
    Release({70, 70});
    Key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(a->x, 41);
}

TEST_F(DesignerPageTest, ClipArtObjectShowsThePackagedPictureAndReloadsFromItsName)
{
    dialogs.answers << "ClipArt";
    Open();
    page->ImageButton->click();
    Drag({40, 40}, {140, 90});
    ASSERT_EQ(page->ShapeList->size(), 1);
    auto& image = static_cast<XImage&>(*page->ShapeList->at(0));
    EXPECT_EQ(image.ImageType, QStringLiteral("ClipArt"));
    ASSERT_TRUE(image.bitmapImage);
    EXPECT_FALSE(image.bitmapImage->isNull());
    // The lookup works from the object's own picture type and name, which is what lets a picture
    // be found again when only those are known.
    const platform::StorageFile file = page->GetClipArtFile(image);
    ASSERT_FALSE(file.isNull());
    EXPECT_TRUE(file.Path().endsWith("/clipart/objects/Default.png"));
    // A document naming a path outside the clip-art folders reaches nothing.
    image.ImageFileName = QStringLiteral("objects\\..\\..\\icons\\designer\\hand.svg");
    // The name uses backslashes and climbs two folders up, so the lookup has to deal with both
    // before it decides whether the file lies inside.
    EXPECT_TRUE(page->GetClipArtFile(image).isNull());
}

TEST_F(DesignerPageTest, ZeroMoveCreationCreatesNothingAndForgetsThePointer)
{
    Open();
    const auto undoStates = page->undoShapeListList.size();
    page->TextButton->click();
    Press({80, 80});
    Release({80, 80});
    EXPECT_TRUE(page->ShapeList->isEmpty());
    EXPECT_EQ(page->undoShapeListList.size(), undoStates);
    EXPECT_EQ(page->currentPointerID, 0u);
    // The next drag is an ordinary creation, not the two-finger path.
    Drag({80, 80}, {200, 120});
    EXPECT_FALSE(page->multiTap);
    // The text button is not clicked a second time: the click without a move left the creation
    // tool active, and this drag uses it.
    ASSERT_EQ(page->ShapeList->size(), 1);
    EXPECT_EQ(page->ShapeList->at(0)->KindName(), QStringLiteral("XText"));
}

TEST_F(DesignerPageTest, ObjectsCreatedOneAfterTheOtherStack20Apart)
{
    Open();
    page->RectangleButton->click();
    Drag({40, 40}, {100, 100});
    // The tool has to be chosen again, because each finished creation returns to the hand. The
    // next drag starts inside the rectangle, yet creates an ellipse, since a creation tool does
    // not grab what lies under it.
    page->EllipseButton->click();
    Drag({60, 60}, {120, 120});
    ASSERT_EQ(page->ShapeList->size(), 2);
    EXPECT_EQ(page->ShapeList->at(1)->zIndex, page->ShapeList->at(0)->zIndex + 20);
}

TEST_F(DesignerPageTest, BarcodeKindChosenOnTheToolComesOut)
{
    Open();
    // The menu's entries, as a user picks them.
    auto* menu = page->BarcodeButton->menu();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* entry;
        const char* name;
        const char* font;
    } cases[] = {{"Code 128", "Code 128 Auto", "Pello128_S3"},
                 {"QR Code", "QR Code", "PelloQR"},
                 {"Code 39", "Code 39", "Pello39_S3"}};
    for (const Case& c : cases) {
        // The actions are found by object name, a fixed prefix plus the entry.
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("BarcodeKind ") + c.entry);
        ASSERT_NE(entry, nullptr) << c.entry;
        entry->trigger();
        EXPECT_EQ(page->editMode, LabelPage::EditMode::CREATE);
        // The same box is used for each kind, so the later barcodes are drawn on top of the
        // earlier ones and the newest is the last in the list.
        Drag({40, 40}, {240, 140});
        ASSERT_FALSE(page->ShapeList->isEmpty());
        EXPECT_EQ(page->ShapeList->last()->BarcodeName, QString::fromLatin1(c.name)) << c.entry;
        EXPECT_EQ(page->ShapeList->last()->BarcodeFontName, QString::fromLatin1(c.font)) << c.entry;
    }
}

// A barcode drawn in a small box (two inches by 0.8, on an address label) starts inside it and scans: a QR
// code takes the largest modules that fit, below the panel's old smallest size; a one-dimensional barcode takes
// bar and text sizes that fit rather than 32 and 24. A barcode moved past the label's edge is framed in red, and the
// frame goes once it is back.
TEST_F(DesignerPageTest, ABarcodeDrawnInASmallBoxStartsInsideItAndScans)
{
    // The symbols are drawn with packaged barcode fonts, which must be registered before the first
    // of them is laid out.
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    Open();
    for (const char* entry : {"QR Code", "Code 128", "Code 39"}) {
        SCOPED_TRACE(entry);
        page->ClearAllSelection();
        page->BarcodeButton->menu()->findChild<QAction*>(QStringLiteral("BarcodeKind ") + entry)->trigger();
        // The box is 192 by 77 units. At 96 units to the inch, that is 2 by about 0.8 inches.
        const QPointF from(20, 20), to(212, 97);
        Drag(from, to);
        const QRectF dragged(Seen(from), Seen(to));
        ASSERT_EQ(page->SelectionList->size(), 1);
        auto& barcode = static_cast<XBarcode&>(*page->SelectionList->first());
        EXPECT_NEAR(barcode.x, dragged.x(), 1e-9);
        EXPECT_NEAR(barcode.y, dragged.y(), 1e-9);
        EXPECT_LE(barcode.width, dragged.width() + 1e-9);
        EXPECT_LE(barcode.height, dragged.height() + 1e-9);
        if (barcode.BarcodeName == QLatin1String("QR Code")) {
            // A QR code is square, so the shorter side, here the height, limits it; the size is
            // rounded down to whole units so that it does not pass the dragged box.
            EXPECT_EQ(barcode.width, std::floor(dragged.height())) << "the largest square that fits";
            EXPECT_EQ(barcode.height, barcode.width);
            EXPECT_LT(barcode.PointSize, 4);
            EXPECT_GE(barcode.PointSize, XBarcode::MinimumQrModule);
        } else {
            EXPECT_LT(barcode.FontSize, 24);
            EXPECT_GE(barcode.FontSize, 6);
        }
        // The factor 300 / 96 turns canvas units into pixels at 300 dots per inch, so 192 units
        // become 600 pixels. The extra 80 leave a white margin of 40 on each side, the quiet zone
        // that a scanner needs around a symbol.
        QImage label(
            QSize(int(std::ceil(barcode.width * 300 / 96)) + 80, int(std::ceil(barcode.height * 300 / 96)) + 80),
            QImage::Format_RGB32);
        label.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&label);
            painter.drawImage(40, 40, platform::ui::RenderToImage(*barcode.GetElement(), 300));
        }
        // Nothing has been typed, so this is the text that a new barcode starts with. A symbol
        // that does not scan shows up as "nothing" in the failure message.
        EXPECT_EQ(testsupport::zbarDecodeOne(label).value_or("nothing"), QByteArray("12345678"));

        EXPECT_EQ(page->MarkBarcodesOffTheLabel(), 0);
        const double labelWidth = page->mainCanvas->Width();
        barcode.x = labelWidth - barcode.width / 2;
        // The position was written straight into the object, so the state is recorded by hand, as
        // an edit on the page would do at its end.
        page->SaveStateForUndo();
        EXPECT_EQ(page->MarkBarcodesOffTheLabel(), 1) << "half past the right edge";
        // The right edge now falls exactly on the label's edge, which still counts as on the
        // label.
        barcode.x = labelWidth - barcode.width;
        page->SaveStateForUndo();
        EXPECT_EQ(page->MarkBarcodesOffTheLabel(), 0) << "back on the label";
        // The barcode is removed so that the next kind starts on an empty label and the count of
        // marked barcodes concerns that kind alone.
        page->DeleteClick();
    }
}

// Typing into an object drawn small rebuilds it; a barcode's box grows to hold the symbol, and the selection's
// outline and handles must stand around that box, not the dragged one. A text keeps its box and fits its type.
TEST_F(DesignerPageTest, TypingIntoASmallObjectLeavesTheAdornersAroundItsBox)
{
    Open();
    const QString address = QStringLiteral("https://labels.example.org/catalogue/2027/spring/item-000123456789");
    struct Case {
        const char* entry; // of the barcode tool's menu; none for the text tool
        QString typed;
    } cases[] = {{"QR Code", address}, {"Code 128", QStringLiteral("TW-000123-4567-89AB")}, {nullptr, address}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "text");
        if (c.entry)
            page->BarcodeButton->menu()->findChild<QAction*>(QStringLiteral("BarcodeKind ") + c.entry)->trigger();
        else
            page->TextButton->click();
        Drag({30, 30}, {70, 60});
        ASSERT_EQ(page->SelectionList->size(), 1);
        const std::shared_ptr<XShape> shape = page->SelectionList->first();
        // Taken after the drag and before the typing: a barcode may already be larger than the
        // dragged 40 by 30, and the growth to prove is the one caused by the new text.
        const QSizeF drawn(shape->width, shape->height);
        page->SetText(c.typed);
        if (c.entry) {
            // Areas are compared because a symbol need not grow in both directions. The extra 1
            // keeps a mere rounding difference from passing as growth.
            EXPECT_GT(shape->width * shape->height, drawn.width() * drawn.height() + 1);
        }
        const QRectF box(shape->x, shape->y, shape->width, shape->height);
        const double hs = XCanvasSingleton::Instance().HandleSize;
        ASSERT_GT(hs, 0);

        // Fetched only after the text was set, so that these are the adorners of the rebuilt
        // object. The order is fixed: outline, handles, then the two rotation parts.
        const auto adorners = shape->AdornerElements();
        const auto extent = [](const platform::ui::UIElement& e) {
            return QRectF(e.CanvasLeft(), e.CanvasTop(), e.Width(), e.Height());
        };
        for (const auto& adorner : adorners)
            EXPECT_TRUE(page->mainCanvas->Children().Contains(adorner));
        const QRectF outline = extent(*adorners[0]);
        const QRectF handles = extent(*adorners[1]);
        EXPECT_NEAR(outline.left(), box.left(), 1e-6);
        EXPECT_NEAR(outline.top(), box.top(), 1e-6);
        EXPECT_NEAR(outline.width(), box.width(), 1e-6);
        EXPECT_NEAR(outline.height(), box.height(), 1e-6);
        // The handles are centred on the edges of the box and reach one handle size beyond it, so
        // their element starts that much earlier and is two handle sizes larger each way.
        EXPECT_NEAR(handles.left(), box.left() - hs, 1e-6);
        EXPECT_NEAR(handles.top(), box.top() - hs, 1e-6);
        EXPECT_NEAR(handles.width(), box.width() + 2 * hs, 1e-6);
        EXPECT_NEAR(handles.height(), box.height() + 2 * hs, 1e-6);
        // The rotation bar and point span the box's height, from its middle across.
        for (const auto& rotation : {adorners[2], adorners[3]}) {
            EXPECT_NEAR(extent(*rotation).height(), box.height(), 1e-6);
            EXPECT_NEAR(extent(*rotation).left(), box.center().x() - hs / 2, 1e-6);
        }

        // What is drawn: a dark green handle square centred on each corner of the box.
        const QImage seen = platform::ui::RenderToImage(*page->mainCanvas, 96.0);
        // At 96 dots per inch, one canvas unit is one pixel, so the box's coordinates can be used
        // as pixel positions. The box and its handles must lie inside the image, or the pixels
        // read below would be out of range.
        ASSERT_TRUE(QRectF(seen.rect()).contains(box.adjusted(-hs, -hs, hs, hs)));
        for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
            // One matching pixel among the nine around the corner is enough, which allows for a
            // corner that falls between pixels. The colour is opaque dark green, 0xFF006400.
            bool green = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    green |= seen.pixel(qRound(corner.x()) + dx, qRound(corner.y()) + dy) == 0xFF006400u;
            }
            EXPECT_TRUE(green) << corner.x() << "," << corner.y();
        }
        // The next round drags from the same point and expects exactly one selected object, so
        // this one has to go first.
        page->DeleteSelectedShapes();
    }
}

} // namespace
