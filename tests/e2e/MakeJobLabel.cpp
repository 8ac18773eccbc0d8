// Writes the document of the whole-job test: the 30-up address sheet "5160 Laser Address" (2.625 × 1 in labels on
// Letter) with a workbook attached (first row the headers), a name text fed by its first column, a Code 128 fed by
// its second, a typed QR code, a counter text, a picture and a clip-art picture, saved by the designer page's own
// Save command with the workbook inside. Usage: make_job_label OUT.labelxml WORKBOOK.xlsx PICTURE CLIPART
#include "LabelMaker.h"
#include "app/state/ExcelFileVO.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XImage.h"
#include "canvas/XText.h"
#include "spreadsheet/ExcelSDK.h"
#include "templates/LabelDataSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

using namespace Rad::Iviru;

namespace {

template <class Shape> void Place(XCanvas::LabelPage& page, const std::shared_ptr<Shape>& shape, QRectF box)
{
    shape->x = box.x();
    shape->y = box.y();
    shape->width = box.width();
    shape->height = box.height();
    shape->zIndex = XCanvas::XCanvasSingleton::Instance().CurrentZIndex += 20;
    shape->MainCanvas = page.mainCanvas;
    page.AddShapeToCanvas(shape);
}

std::shared_ptr<XCanvas::XText> Text(const QString& textType, double size)
{
    auto text = std::make_shared<XCanvas::XText>();
    text->TextType = std::make_shared<Value::TextTypeVO>(textType);
    text->FontName = QStringLiteral("DejaVu Sans");
    text->FontSize = size;
    text->Align = QStringLiteral("Left");
    return text;
}

bool AddPicture(XCanvas::LabelPage& page, const QString& path, const QString& storedName, QRectF box)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    auto bitmap = std::make_shared<QImage>(QImage::fromData(bytes));
    if (bitmap->isNull())
        return false;
    auto stream = std::make_shared<QBuffer>();
    stream->setData(bytes);
    stream->open(QIODevice::ReadOnly);
    auto picture = std::make_shared<XCanvas::XImage>();
    picture->SetImage(bitmap, stream);
    picture->ImageFileName = storedName;
    Place(page, picture, box);
    return true;
}

bool FillJobLabel(XCanvas::LabelPage& page, const QStringList& arguments)
{
    Util::XSingleton& state = Util::XSingleton::Instance();
    const auto sheet = XCanvas::Data::LabelDataSource::GetItem(QStringLiteral("5160 Laser Address "));
    if (!sheet) {
        std::fprintf(stderr, "make_job_label: no template 5160 Laser Address\n");
        return false;
    }
    state.PageVO = sheet->PageVO();
    state.LabelVO = sheet->LabelVO();
    page.InitAll();

    // The workbook travels inside the document; the program reads its sheet when it opens the document.
    ApplicationSettings::ExcelSDK reader;
    reader.DoExcelReading(platform::StorageFile(arguments.at(0)));
    if (reader.unableToOpenFile || state.ExcelFileOne == nullptr) {
        std::fprintf(stderr, "make_job_label: the workbook does not open\n");
        return false;
    }
    state.ExcelFileOne->FileName = QFileInfo(arguments.at(0)).fileName();
    state.ExcelFileOne->FirstRowAsAlias = true;
    state.ExcelFileOne->SelectedWorkSheetName = QStringLiteral("Sheet");

    // A 2.625 × 1 in label is 252 × 96 units: name and barcode on the left, the QR code on the right.
    Place(page, Text(QStringLiteral("Excel Column 01 : ECL01"), 13), QRectF(4, 2, 150, 20));
    auto barcode = std::make_shared<XCanvas::XBarcode>();
    barcode->fillColor = QColor(Qt::white);
    barcode->BarcodeFontSize = 16;
    barcode->FontSize = 9;
    barcode->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    barcode->ReplaceTextType(std::make_shared<Value::TextTypeVO>(QStringLiteral("Excel Column 02 : ECL02")));
    Place(page, barcode, QRectF(4, 22, 160, 56));
    auto qr = std::make_shared<XCanvas::XBarcode>();
    qr->ReplaceBarcodeName(QStringLiteral("QR Code"));
    qr->fillColor = QColor(Qt::white);
    qr->TextValue = QStringLiteral("https://example.org/job");
    qr->PointSize = 2;
    Place(page, qr, QRectF(176, 4, 66, 66));
    Place(page, Text(QStringLiteral("Counter : C01"), 10), QRectF(4, 78, 60, 16));
    return AddPicture(page, arguments.at(1), QFileInfo(arguments.at(1)).fileName(), QRectF(200, 74, 20, 20))
           && AddPicture(page, arguments.at(2),
                         QFileInfo(arguments.at(2)).dir().dirName() + QLatin1Char('\\')
                             + QFileInfo(arguments.at(2)).fileName(),
                         QRectF(226, 74, 20, 20));
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::RunLabelMaker(argc, argv, "make_job_label OUT.labelxml WORKBOOK.xlsx PICTURE CLIPART", 3,
                                      FillJobLabel);
}
