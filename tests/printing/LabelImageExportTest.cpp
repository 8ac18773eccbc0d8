// Every filled label written alone as a 300-dpi PNG: names by position, pixel sizes read back by Qt's reader and
// checked by pngcheck, the 50-image limit, barcodes read by zbarimg in label order, opaque white backgrounds.
#include "PdfTools.h"
#include "PreviewFixtures.h"

#include "printing/LabelImageExport.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace printingtest {
namespace {

// Exports the labels of a sheet as single PNG files and checks what lands on disk. A test lays out
// the sheet with UseSheet, adds shapes, sets the counts through the handlers of the number boxes
// and only then runs the exporter. Results come back in storageItems, exceededImageLimit and
// error, and the files are read again by Qt, pngcheck or zbarimg, so both command-line tools must
// be installed. The failure tests call Run directly, because Export expects success.
class LabelImageExportTest : public PreviewTest {
protected:
    // A sheet of `rows` × `cols` labels of w × h inches.
    void UseSheet(int rows, int cols, double w, double h, const QString& layout = QStringLiteral("Portrait"))
    {
        state.PageVO->Rows = rows;
        state.PageVO->Columns = cols;
        state.LabelVO->Width = w;
        state.LabelVO->Height = h;
        // The gaps are reset too, so a test that needs spacing has to set it after this call.
        state.LabelVO->HorizontalSpace = 0;
        state.LabelVO->VerticalSpace = 0;
        state.LabelVO->Layout = layout;
    }

    QStringList Export(LabelImageExport& exporter)
    {
        // An ASSERT would not compile here, since it returns without a value from a function that
        // must return a list. After a failed run the names gathered so far are still returned.
        EXPECT_TRUE(exporter.Run(folder.path())) << exporter.error.toStdString();
        QStringList names;
        for (const QString& file : exporter.storageItems)
            names.append(QFileInfo(file).fileName());
        return names;
    }
};

// The number in a file name is the place on the sheet, not the index in the export: 3 labels from
// place 5 of 10 give 5, 6 and 7.
TEST_F(LabelImageExportTest, FilesAreNamedByTheirPositionFromTheStart)
{
    UseSheet(5, 2, 2, 1);
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    boxes.labels = QStringLiteral("3");
    sheets.NumLabelTextChanged(boxes.labels);
    boxes.start = QStringLiteral("5");
    sheets.StartLabelTextChanged(boxes.start);
    LabelImageExport exporter(sheets, state);
    EXPECT_EQ(Export(exporter), (QStringList{"Label0005.png", "Label0006.png", "Label0007.png"}));
    EXPECT_FALSE(exporter.exceededImageLimit);
    // The folder is counted as well, so a file written but not listed would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    // Numbers are padded to four digits, but a longer one is kept whole.
    EXPECT_EQ(LabelImageExport::FileName(QStringLiteral("Scrapbook"), 12345), QStringLiteral("Scrapbook12345.png"));
}

TEST_F(LabelImageExportTest, PicturesAreThreeHundredDotsPerInchOfTheTurnedLabel)
{
    struct Case {
        const char* layout;
        QSize pixels;
    };
    // At 300 dots per inch a 2 x 1 inch label is 600 x 300 pixels, and Landscape exchanges the two
    // sides.
    for (const Case& c : {Case{"Portrait", QSize(600, 300)}, Case{"Landscape", QSize(300, 600)}}) {
        UseSheet(1, 1, 2, 1, QString::fromLatin1(c.layout));
        // Without this the second round would draw the first round's text as well.
        shapes->clear();
        AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("size");
        sheets.CopyTextChanged(QStringLiteral("1"));
        LabelImageExport exporter(sheets, state);
        ASSERT_EQ(Export(exporter), QStringList{"Label0001.png"}) << c.layout;
        const QString file = exporter.storageItems.front();
        QImageReader reader(file);
        // Format and size are asked before read(), while QImageReader can still answer them from
        // the file's header.
        EXPECT_EQ(reader.format(), QByteArray("png"));
        EXPECT_EQ(reader.size(), c.pixels) << c.layout;
        const QImage image = reader.read();
        // PNG stores its resolution per metre: 300 / 0.0254 = 11811.02, held as a whole number.
        EXPECT_EQ(image.dotsPerMeterX(), 11811); // 300 dpi
        EXPECT_EQ(image.dotsPerMeterY(), 11811);
        const ToolResult check = RunTool(QStringLiteral("pngcheck"), {QStringLiteral("-v"), file});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        EXPECT_TRUE(check.output.contains(QStringLiteral("%1 x %2").arg(c.pixels.width()).arg(c.pixels.height())))
            << check.output.toStdString();
        EXPECT_TRUE(check.output.contains(QStringLiteral("11811x11811 pixels/meter (300 dpi)")))
            << check.output.toStdString();
    }
}

TEST_F(LabelImageExportTest, AtMostFiftyPicturesAreWritten)
{
    UseSheet(4, 3, 1, 0.5);
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("many");
    sheets.CopyTextChanged(QStringLiteral("10"));
    // 4 x 3 places on 10 sheets give 120 labels, well past the limit of 50.
    ASSERT_EQ(sheets.counts.numLabels, 120);
    LabelImageExport exporter(sheets, state);
    const QStringList names = Export(exporter);
    // This must stop the test on failure, because front() and back() need a list that is not
    // empty.
    ASSERT_EQ(names.size(), 50);
    EXPECT_EQ(names.front(), QStringLiteral("Label0001.png"));
    EXPECT_EQ(names.back(), QStringLiteral("Label0050.png"));
    EXPECT_TRUE(exporter.exceededImageLimit);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Label0051.png"))));
}

TEST_F(LabelImageExportTest, CounterBarcodesReadInLabelOrder)
{
    UseSheet(3, 2, 2, 1);
    // A 2 x 1 inch label is 192 x 96 units, so the barcode leaves 8 units clear on every side.
    shapes->append(MakeBarcode(QStringLiteral("Counter : C01"), 8, 8, 176, 80));
    boxes.labels = QStringLiteral("5");
    sheets.NumLabelTextChanged(boxes.labels);
    LabelImageExport exporter(sheets, state);
    ASSERT_EQ(Export(exporter).size(), 5);
    for (int i = 0; i < 5; ++i) {
        const ToolResult read =
            RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), exporter.storageItems.at(i)});
        // The counter runs from 00001, so each file must hold the value of its own place in the
        // list. The output is trimmed because zbarimg ends it with a line break.
        EXPECT_EQ(read.output.trimmed(), QStringLiteral("CODE-128:%1").arg(i + 1, 5, 10, QLatin1Char('0')))
            << exporter.storageItems.at(i).toStdString();
    }
}

TEST_F(LabelImageExportTest, ATransparentBackgroundComesOutWhite)
{
    UseSheet(1, 1, 1, 1);
    // Black with zero alpha: a picture that merely dropped the alpha would come out black, not
    // white.
    canvasState.LabelBackground->FillColor = QColor(0, 0, 0, 0);
    AddText(QStringLiteral("Enter from Keyboard"), 40, 40, 20, 20)->TextValue = QStringLiteral(".");
    sheets.CopyTextChanged(QStringLiteral("1"));
    LabelImageExport exporter(sheets, state);
    ASSERT_EQ(Export(exporter).size(), 1);
    const QImage image(exporter.storageItems.front());
    ASSERT_FALSE(image.isNull());
    // The label is 300 pixels square, so 299 is the last row and column. The points stay clear of
    // the small text near the middle, and qRgb carries full alpha, so the comparison also proves
    // the pixels opaque.
    for (const QPoint at : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 299), QPoint(299, 299), QPoint(20, 280)})
        EXPECT_EQ(image.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
}

TEST_F(LabelImageExportTest, AFileThatCannotBeWrittenStopsWithItsReason)
{
    UseSheet(1, 2, 1, 1);
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    sheets.CopyTextChanged(QStringLiteral("1"));
    LabelImageExport exporter(sheets, state);
    // The exporter does not create the folder, so the first of the two labels already fails and
    // nothing is listed.
    EXPECT_FALSE(exporter.Run(folder.filePath(QStringLiteral("missing/folder"))));
    EXPECT_TRUE(exporter.error.contains(QStringLiteral("Label0001.png"))) << exporter.error.toStdString();
    EXPECT_TRUE(exporter.storageItems.isEmpty());
}

// An export over pictures of an earlier one, on a disk that fills up: the message gives the file and the
// system's reason, and the earlier picture is still whole.
TEST_F(LabelImageExportTest, AFullDiskKeepsTheEarlierPictureAndSaysWhy)
{
    UseSheet(1, 2, 1, 1);
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("x");
    sheets.CopyTextChanged(QStringLiteral("1"));
    const QString picture = folder.filePath(QStringLiteral("Label0001.png"));
    QFile earlier(picture);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier picture");
    earlier.close();
    // One round has no room at all, the other a little, so that writing can also fail after it has
    // begun.
    for (const long long room : {0LL, 50LL}) {
        SCOPED_TRACE(room);
        LabelImageExport exporter(sheets, state);
        {
            // The inner scope ends the full disk before the checks below read the folder.
            testsupport::FullDisk full(folder.path(), room);
            EXPECT_FALSE(exporter.Run(folder.path()));
        }
        EXPECT_EQ(exporter.error, QStringLiteral("%1 could not be written: %2")
                                      .arg(QDir::toNativeSeparators(picture), testsupport::FullDisk::Reason()));
        EXPECT_TRUE(exporter.storageItems.isEmpty());
        QFile kept(picture);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Opening the old picture itself for writing would have emptied it, so this holds only if
        // the target stays untouched until the new data is complete.
        EXPECT_EQ(kept.readAll(), QByteArray("the earlier picture"));
    }
}

} // namespace
} // namespace printingtest
