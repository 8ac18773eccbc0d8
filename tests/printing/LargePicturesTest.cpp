// A label of large pictures: on screen each picture holds a copy of about the size it is shown, decoded again
// only when it is shown larger; a print sheet decodes each picture in full once for all its labels and lets
// go with the sheet; and the printed sheet is, pixel for pixel, the one printed from the whole pictures.
#include "SheetFixtures.h"

#include "canvas/XImage.h"
#include "platform/ui/ImageElement.h"
#include "platform/ui/RenderTarget.h"

#include <QBuffer>

namespace printingtest {
namespace {

using platform::ui::ImageElement;

constexpr int pictures = 6;
const QSize fullSize(1600, 1200);

// A picture with detail at every scale: rings and a colour ramp.
QImage pattern(int seed)
{
    QImage image(fullSize, QImage::Format_RGB32);
    for (int y = 0; y < fullSize.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < fullSize.width(); ++x) {
            const int ring = ((x - 800) * (x - 800) + (y - 600) * (y - 600)) / (900 + 300 * seed) % 2;
            line[x] = qRgb(ring ? 230 : 20, x * 255 / fullSize.width(), (y + 40 * seed) % 256);
        }
    }
    return image;
}

class LargePictures : public SheetTest {
protected:
    // Six pictures of the label, read as a document's or a picked file's are: the decoded bitmap and a stream
    // over its bytes; with `whole`, pictures that only exist decoded (as every picture was kept before).
    void AddPictures(bool whole)
    {
        for (int n = 0; n < pictures; ++n) {
            QByteArray bytes;
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            pattern(n).save(&out, "PNG");
            auto stream = std::make_shared<QBuffer>();
            stream->setData(bytes);
            stream->open(QIODevice::ReadOnly);
            auto picture = std::make_shared<XImage>();
            picture->x = 4 + 40 * n;
            picture->y = 20;
            picture->width = 36;
            picture->height = 27;
            picture->FillOpacity = 1;
            picture->ImageType = QStringLiteral("File");
            picture->SetImage(std::make_shared<QImage>(QImage::fromData(bytes)), whole ? nullptr : stream);
            picture->GetNewElement();
            shapes->append(picture);
        }
    }

    std::shared_ptr<XImage> Picture(int n) const { return std::dynamic_pointer_cast<XImage>(shapes->at(n)); }

    qint64 HeldBytes() const
    {
        qint64 bytes = 0;
        for (int n = 0; n < pictures; ++n)
            bytes += Picture(n)->bitmapImage->sizeInBytes();
        return bytes;
    }

    // The designer's label with every picture's element, drawn at a zoom.
    void ShowAtZoom(double zoom)
    {
        const SheetGeometry g = sheets.Geometry();
        SheetCanvas label(g.labelW, g.labelH);
        for (int n = 0; n < pictures; ++n)
            label.Children().Append(Picture(n)->GetElement());
        platform::ui::RenderToImage(label, 96.0 * zoom);
        for (int n = 0; n < pictures; ++n)
            label.Children().Remove(Picture(n)->GetElement());
    }

    QImage PrintedFirstSheet()
    {
        boxes.labels = QStringLiteral("30");
        sheets.NumLabelTextChanged(boxes.labels);
        const auto& printed = sheets.CollectPrintSheets();
        EXPECT_EQ(printed.size(), 1);
        const QImage page = printed.isEmpty() ? QImage() : platform::ui::RenderToImage(*printed.front(), 150.0);
        sheets.canvasPages.clear();
        return page;
    }
};

const qint64 fullBytes = qint64(pictures) * fullSize.width() * fullSize.height() * 4;

TEST_F(LargePictures, OnScreenEachHoldsACopyOfAboutTheSizeShown)
{
    AddPictures(false);
    ShowAtZoom(1.0);
    const qint64 atOne = HeldBytes();
    // 36 x 27 units at zoom 1, with room to grow: a few kilobytes each, against 7.3 MiB each in full.
    EXPECT_GT(atOne, 0);
    EXPECT_LE(atOne, pictures * 46 * 34 * 4);
    for (int n = 0; n < pictures; ++n)
        EXPECT_EQ(Picture(n)->bitmapImage->size(), fullSize) << "the picture keeps its full size";

    ShowAtZoom(0.5);
    EXPECT_EQ(HeldBytes(), atOne) << "zooming out decodes nothing";
    ShowAtZoom(8.0);
    const qint64 atEight = HeldBytes();
    EXPECT_GE(atEight, pictures * 288 * 216 * 4);
    EXPECT_LT(atEight, fullBytes / 4);

    // The preview shows the same screen copies.
    boxes.labels = QStringLiteral("30");
    sheets.NumLabelTextChanged(boxes.labels);
    ASSERT_TRUE(sheets.previewSheets.value(0).canvas);
    platform::ui::RenderToImage(*sheets.previewSheets[0].canvas, 96.0);
    EXPECT_EQ(HeldBytes(), atEight);
}

TEST_F(LargePictures, APrintSheetDecodesEachPictureInFullOnceAndLetsGo)
{
    AddPictures(false);
    boxes.labels = QStringLiteral("30");
    sheets.NumLabelTextChanged(boxes.labels);
    std::vector<std::weak_ptr<const QImage>> decoded(pictures);
    int sheetsPrinted = 0;
    sheets.EachPrintSheet([&](const std::shared_ptr<SheetCanvas>& sheet) {
        ++sheetsPrinted;
        for (qsizetype i = 0; i < sheet->Children().Count(); ++i) {
            const auto& label = static_cast<const SheetCanvas&>(*sheet->Children().at(i));
            for (int n = 0; n < pictures; ++n) {
                const auto* image = dynamic_cast<const ImageElement*>(label.Children().at(1 + n).get());
                EXPECT_TRUE(image && image->Source() && image->Source()->size() == fullSize);
                if (!image)
                    continue;
                if (i == 0)
                    decoded[std::size_t(n)] = image->Source();
                EXPECT_EQ(image->Source(), decoded[std::size_t(n)].lock()) << "one decoding for the sheet";
            }
        }
        return true;
    });
    EXPECT_EQ(sheetsPrinted, 1);
    for (const auto& picture : decoded)
        EXPECT_TRUE(picture.expired()) << "released with the sheet";
    EXPECT_LE(HeldBytes(), fullBytes / 100);
}

TEST_F(LargePictures, ThePrintedSheetIsTheOnePrintedFromTheWholePictures)
{
    AddPictures(true);
    const QImage before = PrintedFirstSheet();
    ASSERT_FALSE(before.isNull());
    EXPECT_GE(HeldBytes(), fullBytes);

    shapes->clear();
    AddPictures(false);
    ShowAtZoom(1.0);
    const QImage after = PrintedFirstSheet();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the printed pixels changed";
    EXPECT_LE(HeldBytes(), fullBytes / 100);
}

} // namespace
} // namespace printingtest
