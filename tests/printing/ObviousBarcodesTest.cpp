// Barcodes made the obvious way: a box of the size a short drag gives on the default template, a symbology
// picked and a value of realistic length typed, as the barcode panel does it; then printed to PDF and exported
// as pictures. Every label of both outputs, cut out on its own, reads back as the value typed (zbar) or, where
// zbar has no reader, holds every bar libzint draws for the value.
#include "PdfTools.h"
#include "SheetFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "canvas/XBarcode.h"
#include "printing/LabelImageExport.h"
#include "printing/PrintTask.h"
#include "templates/LabelDataSource.h"

#include "support/BarcodeOracles.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <zint.h>

namespace printingtest {
namespace {

QString withCheck(const QString& digits) // GS1 mod-10 check digit appended
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i].unicode() - u'0') * (i % 2 ? 1 : 3);
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

struct ObviousCase {
    const char* name;
    const char* typed;
    QString read; // what zbar reads; empty where zbar has no reader
    int zint = 0; // the reference symbology where zbar has none
    int check = 0; // the panel's check-digit switch
    friend void PrintTo(const ObviousCase& c, std::ostream* os) { *os << c.name << " " << c.typed; }
};

std::vector<ObviousCase> obviousCases()
{
    return {
        {"Code 128 Auto", "TW-000123", QStringLiteral("TW-000123")},
        {"Code 128 A", "TW-000123", QStringLiteral("TW-000123")},
        {"Code 128 B", "Tw-000123", QStringLiteral("Tw-000123")},
        {"Code 128 C", "20261228", QStringLiteral("20261228")},
        {"Code 39", "TW-0123", QStringLiteral("TW-0123")},
        {"Code 39 ASCII", "Tw-12", QStringLiteral("T+W-12")},
        // Code 93 carries two check characters by its standard; the panel's switch must be on for a reader.
        {"Code 93", "TW-0123", QStringLiteral("TW-0123"), 0, 1},
        {"Codabar", "A40156B", QStringLiteral("A40156B")},
        {"EAN13", "590123412345", withCheck(QStringLiteral("590123412345"))},
        {"EAN8", "9638507", withCheck(QStringLiteral("9638507"))},
        {"EXT2", "12", QStringLiteral("12")},
        {"EXT5", "52495", QStringLiteral("52495")},
        {"I2of5", "12345678", QStringLiteral("12345678")},
        {"Industrial 2 of 5", "1234567", {}, BARCODE_C25IND},
        {"ITF14 (Top/Bottom)", "1540014128876", QStringLiteral("01540014128876")},
        {"ITF14 (Rectangle)", "1540014128876", QStringLiteral("01540014128876")},
        {"Modified Plessy", "80523", {}, BARCODE_MSI_PLESSEY},
        {"POSTNET", "12345", {}, BARCODE_POSTNET},
        {"UCCEAN (GS1 128)", "(10)ABC123", QStringLiteral("10ABC123")},
        {"UPCA", "03600029145", withCheck(QStringLiteral("03600029145"))},
        {"UPCE", "123456", QStringLiteral("0123456") + withCheck(QStringLiteral("01234500006")).right(1)},
        {"GS1 Databar 14", "0950110153000", QStringLiteral("01") + withCheck(QStringLiteral("0950110153000"))},
        {"GS1 Databar Truncated", "0950110153000", QStringLiteral("01") + withCheck(QStringLiteral("0950110153000"))},
        {"GS1 Databar Limited", "1501234567890", {}, BARCODE_DBAR_LTD},
        {"GS1 Databar Expanded", "(01)09501101530003(10)AB12", QStringLiteral("010950110153000310AB12")},
        {"GS1 Databar Stacked", "0950110153000", {}, BARCODE_DBAR_STK},
    };
}

// The rows of the picture crossing exactly `bars` dark runs: the rows through a symbol whose bars are all there.
int rowsWithDarkRuns(const QImage& image, int bars)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int runs = 0;
        bool dark = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool now = qGray(image.pixel(x, y)) < 128;
            runs += now && !dark;
            dark = now;
        }
        rows += runs == bars;
    }
    return rows;
}

int darkRuns(const QString& row)
{
    int runs = 0;
    for (qsizetype i = 0; i < row.size(); ++i)
        runs += row[i] == QLatin1Char('1') && (i == 0 || row[i - 1] != QLatin1Char('1'));
    return runs;
}

class ObviousBarcodes : public SheetTest, public ::testing::WithParamInterface<ObviousCase> {
protected:
    static void SetUpTestSuite()
    {
        Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    }

    void Check(const QImage& label, const ObviousCase& c, const std::string& where)
    {
        if (!c.read.isEmpty()) {
            QList<QByteArray> read;
            for (const auto& symbol : testsupport::zbarDecode(label))
                read.append(symbol.data);
            EXPECT_EQ(read, QList<QByteArray>{c.read.toLatin1()}) << where;
            return;
        }
        testsupport::ZintOptions options;
        if (c.zint == BARCODE_MSI_PLESSEY || c.zint == BARCODE_C25IND)
            options.option2 = 0;
        const auto reference = testsupport::zintModules(c.zint, QByteArray(c.typed), options);
        ASSERT_FALSE(reference.empty());
        // The first and the last row of the reference (the bars of a one-row symbol; the two rows of a stacked
        // one; the tall bars and then every bar of POSTNET) each cross a band of the label's rows, all there.
        for (const QString& row : {reference.front(), reference.back()})
            EXPECT_GE(rowsWithDarkRuns(label, darkRuns(row)), 20) << where << " " << darkRuns(row) << " bars";
    }
};

TEST_P(ObviousBarcodes, EveryLabelOfThePdfAndOfThePicturesReadsAsTyped)
{
    const ObviousCase& c = GetParam();
    const auto item = Rad::Iviru::XCanvas::Data::LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    ASSERT_TRUE(item);
    state.PageVO = item->PageVO()->Clone();
    state.LabelVO = item->LabelVO()->Clone();

    // The tool's box from a short drag, then the panel's symbology and value.
    auto code = std::make_shared<XBarcode>();
    code->x = 12;
    code->y = 12;
    code->width = 96;
    code->height = 48;
    code->GetNewElement();
    code->ReplaceBarcodeName(QString::fromLatin1(c.name));
    code->ReplaceBarcodeCheck(c.check);
    code->ReplaceText(QString::fromLatin1(c.typed));
    shapes->append(code);

    boxes.labels = QStringLiteral("3");
    sheets.NumLabelTextChanged(boxes.labels);
    ASSERT_EQ(sheets.counts.numLabels, 3);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintTaskOptions::For(state).ApplyTo(printer);
    LabelPrintTask task;
    const PrintSheets toPrint{sheets.counts.numPages,
                              [this](const PrintSheets::Paint& paint) { return sheets.EachPrintSheet(paint); }};
    ASSERT_EQ(task.PrintOn(printer, toPrint), PrintTaskCompletion::Submitted);
    const QImage page = PdfPageImage(pdf, 1, 300);
    ASSERT_FALSE(page.isNull());
    const SheetGeometry g = sheets.Geometry();
    const double k = 300.0 / 96.0;
    for (int position = 0; position < 3; ++position)
        Check(page.copy(QRectF(g.Origin(position) * k, g.LabelSize() * k).toRect()), c,
              "PDF label " + std::to_string(position + 1));

    LabelImageExport exporter(sheets, state);
    ASSERT_TRUE(exporter.Run(folder.path())) << exporter.error.toStdString();
    ASSERT_EQ(exporter.storageItems.size(), 3);
    for (const QString& file : exporter.storageItems)
        Check(QImage(file), c, QFileInfo(file).fileName().toStdString());
}

INSTANTIATE_TEST_SUITE_P(EverySymbology, ObviousBarcodes, ::testing::ValuesIn(obviousCases()));

// A web address of 100 characters typed into a QR code drawn at the default size, and a counter whose later
// values are longer than the sample the designer shows: every label prints whole.
TEST_F(SheetTest, LongValuesPrintWholeOnEveryLabel)
{
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    const QByteArray address = "https://tagwright.example/labels/catalogue/2026/winter/spices-and-herbs/"
                               "item?sku=TW-000123&ref=abcde";
    ASSERT_EQ(address.size(), 100);
    auto qr = std::make_shared<XBarcode>();
    qr->x = 4;
    qr->y = 4;
    qr->width = 96;
    qr->height = 48;
    qr->GetNewElement();
    qr->ReplaceBarcodeName(QStringLiteral("QR Code"));
    qr->ReplaceText(QString::fromLatin1(address));
    shapes->append(qr);
    // A counter whose values (TW-0000099998 on) are longer than the sample the designer draws (12345678).
    state.CounterList[0]->Start = 99998;
    state.CounterList[0]->Length = 10;
    state.CounterList[0]->Prefix = QStringLiteral("TW-");
    state.CounterList[0]->RolloverMax = 99999999;
    auto counter = std::make_shared<XBarcode>();
    counter->x = 400;
    counter->y = 40;
    counter->width = 80;
    counter->height = 40;
    counter->BarcodeFontSize = 16;
    counter->ReplaceBarcodeName(QStringLiteral("Code 128 B"));
    counter->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01")));
    shapes->append(counter);

    state.PageVO->Rows = 2;
    state.PageVO->Columns = 1;
    state.PageVO->TopMargin = 0.2;
    state.PageVO->LeftMargin = 0.2;
    state.LabelVO->Width = 8;
    state.LabelVO->Height = 4;
    boxes.labels = QStringLiteral("5");
    sheets.NumLabelTextChanged(boxes.labels);
    ASSERT_EQ(sheets.counts.numLabels, 5);
    const double designed = counter->width;

    QTemporaryDir folder;
    LabelImageExport exporter(sheets, state);
    ASSERT_TRUE(exporter.Run(folder.path())) << exporter.error.toStdString();
    ASSERT_EQ(exporter.storageItems.size(), 5);
    for (int label = 0; label < 5; ++label) {
        QList<QByteArray> read;
        for (const auto& symbol : testsupport::zbarDecode(QImage(exporter.storageItems[label])))
            read.append(symbol.data);
        std::sort(read.begin(), read.end());
        QList<QByteArray> expected{address, "TW-" + QByteArray::number(99998 + label).rightJustified(10, '0')};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(read, expected) << "label " << label + 1;
    }
    // The longer values grew only the printed drawings, not the design.
    EXPECT_EQ(counter->width, designed);
}

} // namespace
} // namespace printingtest
