#include "canvas/XBarcode.h"

#include "app/state/BarcodeFontRegistration.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/databar/GS1Databar14.h"
#include "barcode/qr/QR.h"
#include "canvas/QRPrintCache.h"
#include "platform/ui/GlyphRunElement.h"
#include "platform/ui/ModuleMatrixElement.h"
#include "platform/ui/ModuleRowsElement.h"
#include "platform/ui/TextBlock.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rad::Iviru::XCanvas {

using Net::Pellomar::Barcode::BarcodeFonts;
using Net::Pellomar::BarcodeFonts2D::QR;
using Symbology = BarcodeFonts::BarcodeEnum;
using YesNo = BarcodeFonts::YesNoEnum;
namespace ui = platform::ui;

namespace {

const QString KeyboardType = QStringLiteral("Enter from Keyboard");
const QString VCardType = QStringLiteral("Enter from Keyboard : vCard");
const QString QrCodeName = QStringLiteral("QR Code");
const QString StackedName = QStringLiteral("GS1 Databar Stacked");
const QString VariablePlaceholder = QStringLiteral("12345678");
const QString UpcEanFont = QStringLiteral("PelloUPCEAN_S3");
const QString TextFontName = QStringLiteral("Arial");
constexpr int QrQuietModules = 4;
constexpr double SizeTolerance = 1e-6;

struct SymbologyRow {
    const char* name;
    Symbology type;
    const char* font; // default family
    enum Options { Plain, Extended, AddOn, Bearers, Gs1 } options;
    int quietModules; // the wider of the two quiet zones its standard asks for
};

// Symbology names, their encoder types and default barcode fonts. Extended rows take the EAN/UPC font with the
// digits under the bars when the digits are embedded, AddOn rows the one with the digits over them.
constexpr SymbologyRow Rows[] = {
    {"Code 128 Auto", Symbology::Code128Auto, "Pello128_S3", SymbologyRow::Plain, 10},
    {"Code 128 A", Symbology::Code128A, "Pello128_S3", SymbologyRow::Plain, 10},
    {"Code 128 B", Symbology::Code128B, "Pello128_S3", SymbologyRow::Plain, 10},
    {"Code 128 C", Symbology::Code128C, "Pello128_S3", SymbologyRow::Plain, 10},
    {"Code 39", Symbology::Code39, "Pello39_S3", SymbologyRow::Plain, 10},
    {"Code 39 ASCII", Symbology::Code39ASCII, "Pello39_S3", SymbologyRow::Plain, 10},
    {"Code 93", Symbology::Code93, "Pello93_S3", SymbologyRow::Plain, 10},
    {"Codabar", Symbology::CodeCodabar, "PelloCodabar_S3", SymbologyRow::Plain, 10},
    {"EAN13", Symbology::EAN13, "PelloUPCEAN_HRBS3", SymbologyRow::Extended, 11},
    {"EAN8", Symbology::EAN8, "PelloUPCEAN_HRBS3", SymbologyRow::Extended, 7},
    {"EXT2", Symbology::EXT2, "PelloUPCEAN_HRTS3", SymbologyRow::AddOn, 7},
    {"EXT5", Symbology::EXT5, "PelloUPCEAN_HRTS3", SymbologyRow::AddOn, 7},
    {"I2of5", Symbology::I2of5, "PelloI2of5_S3", SymbologyRow::Plain, 10},
    {"Industrial 2 of 5", Symbology::Industrial2of5, "PelloIND2of5_S3", SymbologyRow::Plain, 10},
    {"ITF14 (Top/Bottom)", Symbology::ITF14, "PelloITF_S3", SymbologyRow::Plain, 10},
    {"ITF14 (Rectangle)", Symbology::ITF14, "PelloITF_S3", SymbologyRow::Bearers, 10},
    {"Modified Plessy", Symbology::ModifiedPlessy, "PelloMSI_S3", SymbologyRow::Plain, 12},
    {"POSTNET", Symbology::POSTNET, "PelloPostnet", SymbologyRow::Plain, 4},
    {"UCCEAN (GS1 128)", Symbology::UCCEAN, "Pello128_S3", SymbologyRow::Gs1, 10},
    {"UPCA", Symbology::UPCA, "PelloUPCEAN_HRBS3", SymbologyRow::Extended, 9},
    {"UPCE", Symbology::UPCE, "PelloUPCEAN_HRBS3", SymbologyRow::Extended, 9},
    {"GS1 Databar 14", Symbology::GS1Databar14, "PelloGS1D_S3", SymbologyRow::Plain, 1},
    {"GS1 Databar Truncated", Symbology::GS1DatabarTruncated, "PelloGS1DTR", SymbologyRow::Plain, 1},
    {"GS1 Databar Limited", Symbology::GS1DatabarLimited, "PelloGS1D_S3", SymbologyRow::Plain, 1},
    {"GS1 Databar Expanded", Symbology::GS1DatabarExpanded, "PelloGS1D_S3", SymbologyRow::Plain, 1},
};

const SymbologyRow* findRow(const QString& name)
{
    for (const SymbologyRow& row : Rows) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

std::shared_ptr<ui::SolidColorBrush> brush(const QColor& color, double opacity = 1.0)
{
    auto result = std::make_shared<ui::SolidColorBrush>(color);
    result->Opacity = opacity;
    return result;
}

// The box's background: a rectangle filling the whole box.
std::shared_ptr<ui::Path> backgroundOf(double width, double height, std::shared_ptr<ui::Brush> fill)
{
    auto background = std::make_shared<ui::Path>();
    background->Data = std::make_shared<ui::RectangleGeometry>(QRectF(0, 0, width, height));
    background->Stretch = ui::Stretch::None;
    background->Fill = std::move(fill);
    background->StrokeThickness = 0;
    background->SetWidth(width);
    background->SetHeight(height);
    return background;
}

// A line of text in `family` at `pixelSize`, sized to its text.
std::shared_ptr<ui::TextBlock> textLine(const QString& family, double pixelSize, const QString& text,
                                        const QColor& color)
{
    auto line = std::make_shared<ui::TextBlock>();
    line->FontFamily = family;
    line->FontSize = std::isfinite(pixelSize) && pixelSize > 0 ? pixelSize : 0.0;
    line->Text = text;
    line->Foreground = brush(color);
    const QSizeF natural = line->NaturalSize(std::numeric_limits<double>::infinity());
    line->SetWidth(natural.width());
    line->SetHeight(natural.height());
    return line;
}

// Glyph fonts are loaded once per file: every print copy draws with the same font.
QRawFont rawFontOf(const QString& file)
{
    static QHash<QString, QRawFont> loaded;
    const auto found = loaded.constFind(file);
    if (found != loaded.constEnd())
        return found.value();
    QRawFont font;
    if (!file.isEmpty())
        font.loadFromFile(file, 1024, QFont::PreferNoHinting);
    // The same font through the font database knows its file, so that PDF output embeds it rather than
    // drawing its glyphs as paths; taken only when it is that very file.
    if (font.isValid()) {
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        if (!families.isEmpty()) {
            QFont registered(families.first());
            registered.setPixelSize(1024);
            registered.setHintingPreference(QFont::PreferNoHinting);
            registered.setStyleStrategy(QFont::NoFontMerging);
            const QRawFont shared = QRawFont::fromFont(registered);
            if (shared.isValid() && shared.fontTable("head") == font.fontTable("head")
                && shared.fontTable("glyf") == font.fontTable("glyf"))
                font = shared;
        }
    }
    if (!font.isValid()) {
        QFont arial(TextFontName);
        arial.setPixelSize(1024);
        arial.setHintingPreference(QFont::PreferNoHinting);
        font = QRawFont::fromFont(arial);
    }
    loaded.insert(file, font);
    return font;
}

} // namespace

XBarcode::XBarcode()
{
    TextValue = QStringLiteral("12345678");
    BarcodeName = QStringLiteral("Code 39");
    BarcodeValue = QStringLiteral("*12345678*");
    BarcodeHumanReadableValue = QStringLiteral("*12345678*");
    FontSize = 24;
    BarcodeFontSize = 32;
    BarcodeCheck = 0;
    BarcodeEmbedded = 0;
    FontName = TextFontName;
    BarcodeFontName = QStringLiteral("Pello39_S3");
    StrokeThickness = 0;
    FontColor = Black();
    BarcodeFontColor = Black();
    BackgroundColor = Transparent();
    ECCLevel = QStringLiteral("L - 7%");
    PointSize = 6;
    Mask = QStringLiteral("Auto");
}

std::shared_ptr<XShape> XBarcode::Clone() const
{
    auto copy = std::make_shared<XBarcode>();
    CopyBoxStyleTo(*copy);
    copy->fillColor = fillColor;

    copy->TextValue = TextValue;
    copy->TextType = TextType; // the same choice record
    copy->BarcodeName = BarcodeName;
    copy->BarcodeValue = BarcodeValue;
    copy->BarcodeHumanReadableValue = BarcodeHumanReadableValue;
    copy->BarcodeCheck = BarcodeCheck;
    copy->BarcodeEmbedded = BarcodeEmbedded;

    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->FontColor = FontColor;
    copy->BarcodeFontName = BarcodeFontName;
    copy->BarcodeFontSize = BarcodeFontSize;
    copy->BarcodeFontColor = BarcodeFontColor;
    copy->BackgroundColor = BackgroundColor;

    copy->ECCLevel = ECCLevel;
    copy->Mask = Mask;
    copy->PointSize = PointSize;
    return copy;
}

std::optional<BarcodeSymbology> XBarcode::SymbologyFor(const QString& barcodeName, int barcodeEmbedded)
{
    if (barcodeName == QrCodeName)
        return std::nullopt;
    BarcodeSymbology symbology{Symbology::Code128Auto, YesNo::Yes, YesNo::Yes, false};
    if (barcodeName == StackedName) {
        symbology.type = Symbology::GS1Databar14;
        return symbology;
    }
    const SymbologyRow* row = findRow(barcodeName);
    if (!row)
        return symbology;
    symbology.type = row->type;
    if (row->options == SymbologyRow::Extended || row->options == SymbologyRow::AddOn)
        symbology.extended = barcodeEmbedded != 0 ? YesNo::Yes : YesNo::No;
    symbology.rectangleBearers = row->options == SymbologyRow::Bearers;
    return symbology;
}

QString XBarcode::DefaultBarcodeFontName(const QString& barcodeName, int barcodeEmbedded, const QString& current)
{
    if (barcodeName == QrCodeName)
        return QStringLiteral("PelloQR");
    if (barcodeName == StackedName)
        return QStringLiteral("PelloGS1DST");
    const SymbologyRow* row = findRow(barcodeName);
    if (!row)
        return current;
    if ((row->options == SymbologyRow::Extended || row->options == SymbologyRow::AddOn) && barcodeEmbedded == 0)
        return UpcEanFont;
    return QLatin1String(row->font);
}

QString XBarcode::QrLevel(const QString& eccLevel)
{
    static const QString names[] = {QStringLiteral("L - 7%"), QStringLiteral("M - 15%"), QStringLiteral("Q - 25%"),
                                    QStringLiteral("H - 30%")};
    for (const QString& name : names) {
        if (eccLevel == name)
            return name.left(1);
    }
    return QStringLiteral("M");
}

int XBarcode::QrMask(const QString& mask)
{
    if (mask == QLatin1String("Auto"))
        return QR::AutomaticMask;
    bool ok = false;
    const int value = mask.toInt(&ok, 10);
    return ok && value >= 0 && value <= QR::AutomaticMask ? value : QR::AutomaticMask;
}

QString XBarcode::FailureMessage(int errorCode)
{
    return errorCode == QR::PELLOMAR_BARCODE_EXCEED_LENGTH ? QStringLiteral("Length Exceeded")
                                                           : QStringLiteral("Invalid Data");
}

double XBarcode::QrWidth(double width)
{
    const double rounded = std::round(width);
    return rounded == 199 ? 198 : rounded;
}

QString XBarcode::BarcodeFontFile(const QString& barcodeFontName, const QString& barcodeName, int barcodeEmbedded)
{
    const Util::XSingleton& app = Util::XSingleton::Instance();
    QString family = barcodeFontName;
    // A symbology name of no row is encoded as Code 128 (SymbologyFor), so only a Code 128 font draws its bars.
    if (barcodeName != QrCodeName && barcodeName != StackedName && !findRow(barcodeName))
        family = QStringLiteral("Pello128_S3");
    const bool imported = family.endsWith(QLatin1Char('*')) && app.ImportedFontsListBarcodeOnlyGotThisFont(family);
    const auto* packaged = Net::Pellomar::Barcode::findBarcodeFontFamily(family);
    if (!imported && !(packaged && packaged->shortName() == family)) {
        // A stored name is turned into a file name only when the catalogue knows it.
        family = DefaultBarcodeFontName(barcodeName, barcodeEmbedded, QString());
        if (!Net::Pellomar::Barcode::findBarcodeFontFamily(family))
            family = QStringLiteral("Pello128_S3");
    }
    const QString fileBase = Util::XSingleton::RegisteredBarcodeFontName(family);
    if (app.GetBarcodeFileType(fileBase) != QLatin1String(".ttf"))
        return {};
    if (imported) {
        QString name = fileBase;
        name.chop(1); // the mark
        return QDir(app.ImportedFontsFolder).filePath(name + QStringLiteral(".ttf"));
    }
    return QDir(Util::PackagedFontsFolder()).filePath(fileBase + QStringLiteral(".ttf"));
}

bool XBarcode::IsVariable() const
{
    // A QR code draws its typed text whatever source an older document gave it.
    return BarcodeName != QrCodeName && TextType && TextType->Name != KeyboardType && TextType->Name != VCardType;
}

QString XBarcode::DataToEncode()
{
    if (!IsVariable())
        return ReplaceWithRealNewLine(TextValue);
    if (variateData)
        return GetVariableData(TextType);
    // The designer draws the first label's symbol, so that the box the user arranges is the one that prints.
    const QString first = FirstVariableValue(TextType);
    return first.isEmpty() ? VariablePlaceholder : first;
}

std::shared_ptr<ui::Canvas> XBarcode::GetBorder()
{
    auto border = std::make_shared<ui::Canvas>();
    border->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    const QString data = DataToEncode();
    if (BarcodeName == QrCodeName)
        DrawQr(*border, data);
    else
        DrawOneDimensional(*border, data);
    if (rotated)
        border->SetRenderTransform(
            ui::RotateTransform{rotatedAngle, m_drawnSize.width() * 0.5, m_drawnSize.height() * 0.5});
    return border;
}

namespace {

// The three rows of a two-row stacked DataBar symbol from its column-pair codes: each code holds two columns of
// the top row, the separator and the bottom row, high bit first.
QList<ui::ModuleRowsElement::Row> stackedRows(const QString& columns)
{
    QList<ui::ModuleRowsElement::Row> rows{{QString(), 5}, {QString(), 1}, {QString(), 7}};
    for (const QChar code : columns) {
        const int bits = code.unicode() - 48;
        for (int row = 0; row < 3; ++row) {
            rows[row].modules += QLatin1Char(bits >> (5 - 2 * row) & 1 ? '1' : '0');
            rows[row].modules += QLatin1Char(bits >> (4 - 2 * row) & 1 ? '1' : '0');
        }
    }
    return rows;
}

} // namespace

void XBarcode::DrawOneDimensional(ui::Canvas& border, const QString& data)
{
    const BarcodeSymbology symbology = *SymbologyFor(BarcodeName, BarcodeEmbedded);
    BarcodeFonts front;
    front.set_BarcodeType(symbology.type);
    front.set_Extended(symbology.extended);
    front.set_GS1Compliance(symbology.gs1Compliance);
    front.set_RectangleBearers(symbology.rectangleBearers);
    front.set_Data(data);
    front.set_CheckDigit(BarcodeCheck == 1 ? YesNo::Yes : YesNo::No);
    front.encode();
    BarcodeValue = front.get_EncodedData();
    BarcodeHumanReadableValue = front.get_HumanText();

    std::shared_ptr<UIElement> symbol;
    if (BarcodeName == StackedName) {
        // No font draws the two rows: the modules are drawn themselves, a module being a sixteenth of the
        // barcode font size as in the DataBar fonts.
        BarcodeValue = Net::Pellomar::Barcode::GS1Databar14().convertToStacked(BarcodeValue);
        if (BarcodeValue.isEmpty()) {
            DrawFailure(border, FailureMessage(QR::PELLOMAR_BARCODE_INCORRECT_DATA), BackgroundColor);
            return;
        }
        auto rows = std::make_shared<ui::ModuleRowsElement>();
        rows->SetRows(stackedRows(BarcodeValue), BarcodeFontSize / 16);
        rows->Dark = brush(BarcodeFontColor);
        symbol = rows;
    } else {
        const QRawFont font = rawFontOf(BarcodeFontFile(BarcodeFontName, BarcodeName, BarcodeEmbedded));
        auto glyphs = ui::GlyphRunElement::FromGlyphString(font, BarcodeValue, BarcodeFontSize);
        glyphs->Foreground = brush(BarcodeFontColor);
        symbol = glyphs;
    }
    m_printOutgrewBox = false;
    double quietZone = QuietZoneWidth();
    if (auto* glyphs = dynamic_cast<ui::GlyphRunElement*>(symbol.get()); glyphs && variateData && IsVariable()) {
        // A label's value wider than the box narrows its modules, down to what still prints and scans; only a
        // value that needs still more room grows past the box, and the preview names those labels.
        const double needed = symbol->Width() + 2 * quietZone;
        if (width > 0 && needed > width) {
            const double module = ModuleWidth();
            const double fit = width / needed;
            const double floor = module > MinimumModule ? MinimumModule / module : 1.0;
            const double scale = std::max(fit, floor);
            glyphs->SetHorizontalScale(scale);
            quietZone *= scale;
            m_printOutgrewBox = fit < floor;
        }
    }

    QList<std::shared_ptr<UIElement>> stack{symbol};
    double spacing = 0;
    if (BarcodeEmbedded == 0) {
        const QString human = IsVariable() && !variateData ? GetVariableShortName(TextType) : BarcodeHumanReadableValue;
        // An empty line of 2-pixel Arial keeps the text off the bars.
        spacing = textLine(TextFontName, 2, QString(), Transparent())->Height();
        stack.append(textLine(FontName, FontSize, human, FontColor));
    }
    // The box holds the bars with their quiet zones across and the whole stack down; a readable line wider
    // than the bars may overhang, as it takes nothing from the scan.
    double total = spacing;
    for (const auto& line : stack)
        total += line->Height();
    const QSizeF box = GrowToHold(symbol->Width() + 2 * quietZone, total);

    border.SetWidth(box.width());
    border.SetHeight(box.height());
    border.Children().Append(backgroundOf(box.width(), box.height(), brush(fillColor, FillOpacity)));
    // A vertical stack centred in the box, each line centred across it.
    double top = (box.height() - total) * 0.5;
    for (const auto& line : stack) {
        ui::Canvas::SetLeft(*line, (box.width() - line->Width()) * 0.5);
        ui::Canvas::SetTop(*line, top);
        top += line->Height() + spacing;
        border.Children().Append(line);
    }
}

double XBarcode::ModuleWidthPerFontSize() const
{
    if (BarcodeName == StackedName)
        return 1.0 / 16;
    const auto* family = Net::Pellomar::Barcode::findBarcodeFontFamily(BarcodeFontName);
    const double unitsPerModule =
        family ? Net::Pellomar::Barcode::unitsPerModule(family->kind) : Net::Pellomar::Barcode::kUnitsPerEm / 16.0;
    return unitsPerModule / Net::Pellomar::Barcode::kUnitsPerEm;
}

double XBarcode::QuietZoneWidth() const
{
    const SymbologyRow* row = findRow(BarcodeName);
    const int modules = BarcodeName == StackedName ? 1 : row ? row->quietModules : 10; // no row: drawn as Code 128
    return modules * BarcodeFontSize * ModuleWidthPerFontSize();
}

QSizeF XBarcode::GrowToHold(double symbolWidth, double symbolHeight)
{
    // A side turned negative by a drag across the anchor is left to the drag.
    double w = width < 0 ? width : std::max(width, symbolWidth);
    const double h = height < 0 ? height : std::max(height, symbolHeight);
    if (BarcodeName == QrCodeName && w >= 0) {
        w = QrWidth(std::ceil(w));
        if (w < symbolWidth) // the rounding rule took 199 down to 198
            w = QrWidth(std::ceil(symbolWidth) + 1);
    }
    // The designer's object takes the grown box; a print copy grows only its own drawing, so that a longer
    // value on one label neither clips nor changes the design.
    if (!variateData) {
        width = w;
        height = h;
    }
    m_drawnSize = QSizeF(w, h);
    return m_drawnSize;
}

const XBarcode::LastQr& XBarcode::EncodeQr(const QString& text)
{
    const QString data = text.isEmpty() ? QStringLiteral(" ") : text;
    const QString level = QrLevel(ECCLevel);
    const int mask = QrMask(Mask);
    // Resizing and restyling rebuild the element with the same data: the last encoding is reused.
    if (!m_lastQr || m_lastQr->data != data || m_lastQr->level != level || m_lastQr->mask != mask) {
        QR encoder(data, level, mask);
        m_lastQr = LastQr{data, level, mask, encoder.Encode(), encoder.LengthExceeded()};
    }
    return *m_lastQr;
}

int XBarcode::QrModulesAcross()
{
    const int n = int(EncodeQr(DataToEncode()).modules.indexOf(QLatin1Char('\n')));
    return n > 0 ? n + 2 * QrQuietModules : 0;
}

void XBarcode::SymbolFollowsBox(double side)
{
    if (BarcodeName != QrCodeName || !std::isfinite(side))
        return;
    const int across = QrModulesAcross();
    const double whole = QrWidth(std::floor(std::abs(side)));
    if (across <= 0 || whole <= 0)
        return; // a failure display keeps the box
    PointSize = std::max(MinimumQrModule, whole / across);
    BoxFollowsSymbol();
}

void XBarcode::BoxFollowsSymbol()
{
    if (BarcodeName != QrCodeName || !std::isfinite(PointSize) || PointSize <= 0)
        return;
    const int across = QrModulesAcross();
    if (across <= 0)
        return;
    double side = std::ceil(across * PointSize - SizeTolerance);
    if (side == 199) // the build's rounding would take it to 198, under the symbol
        side = 200;
    width = side;
    height = side;
}

void XBarcode::FitNewToBox()
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    if (BarcodeName == QrCodeName) {
        SymbolFollowsBox(std::min(std::abs(width), std::abs(height)));
        return;
    }
    // The panel's sizes run from 6 to 128, and bars narrower than MinimumModule do not print well. A larger bar size
    // never takes less room, so the largest that fits is found by halving; the readable line keeps the three-quarters
    // of the bars' size it starts with.
    const QSizeF box(std::abs(width), std::abs(height));
    const auto sizedAt = [this](int bars) {
        BarcodeFontSize = bars;
        FontSize = std::clamp(std::round(bars * 0.75), 6.0, 128.0);
    };
    const auto fitsAt = [&](int bars) {
        sizedAt(bars);
        width = 0;
        height = 0;
        GetBorder(); // takes the box the symbol and its line need
        return width <= box.width() + SizeTolerance && height <= box.height() + SizeTolerance;
    };
    const double perSize = ModuleWidthPerFontSize();
    int low = std::clamp(int(std::ceil(MinimumModule / (perSize > 0 ? perSize : 1.0) - SizeTolerance)), 6, 128);
    int high = 128;
    if (!fitsAt(low)) {
        high = low; // even the smallest needs more room: it grows the box
    } else {
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fitsAt(middle))
                low = middle;
            else
                high = middle - 1;
        }
    }
    sizedAt(low);
    width = box.width();
    height = box.height();
}

void XBarcode::DrawQr(ui::Canvas& border, const QString& text)
{
    width = QrWidth(width);
    const LastQr& encoded = EncodeQr(text);
    const QString modules = encoded.modules;
    if (modules.isEmpty()) {
        DrawFailure(border,
                    FailureMessage(encoded.lengthExceeded ? QR::PELLOMAR_BARCODE_EXCEED_LENGTH
                                                          : QR::PELLOMAR_BARCODE_INCORRECT_DATA),
                    BackgroundColor);
        return;
    }
    BarcodeValue = modules;

    const int n = int(modules.indexOf(QLatin1Char('\n')));
    const double p = PointSize;
    // All modules with the quiet zone of four modules around them. A fitted module size fills its box exactly:
    // the product's rounding error must not grow the box by a unit.
    double symbol = (n + 2 * QrQuietModules) * p;
    if (std::abs(symbol - std::round(symbol)) < SizeTolerance)
        symbol = std::round(symbol);
    const QSizeF box = GrowToHold(symbol, symbol);
    auto moduleCanvas = std::make_shared<ui::Canvas>();
    moduleCanvas->SetWidth(box.width());
    moduleCanvas->SetHeight(box.height());
    moduleCanvas->SetCacheMode(ui::BitmapCache{});
    auto matrix = std::make_shared<ui::ModuleMatrixElement>();
    matrix->SetWidth(box.width());
    matrix->SetHeight(box.height());
    // The canvas's own background and the background rectangle on it.
    matrix->Background = {brush(fillColor, FillOpacity), brush(fillColor, FillOpacity)};
    matrix->SetModules(modules);
    // Neighbouring modules overlap by 0.21 so that no seam shows between them.
    matrix->ModuleSize = p;
    matrix->Step = p - 0.21;
    const double inset = n * 0.21 * 0.5;
    matrix->Origin = QPointF((box.width() - n * p) * 0.5 + inset, (box.height() - n * p) * 0.5 + inset);
    matrix->Dark = brush(BarcodeFontColor);
    // The element may outlive the object (a scene or a print copy still holds it), so the tap reaches the
    // designer without going through the object.
    matrix->DoubleTapped = [](const QPointF& position) { barcode_DoubleTapped_1(position); };
    moduleCanvas->Children().Append(matrix);
    qrcodecx = moduleCanvas;

    border.SetWidth(box.width());
    border.SetHeight(box.height());
    border.Children().Append(backgroundOf(box.width(), box.height(), brush(BackgroundColor, FillOpacity)));
    border.Children().Append(moduleCanvas);
}

void XBarcode::DrawFailure(ui::Canvas& border, const QString& message, const QColor& background)
{
    BarcodeValue.clear();
    m_drawnSize = QSizeF(width, height);
    border.SetWidth(width);
    border.SetHeight(height);
    border.Children().Append(backgroundOf(width, height, brush(background)));
    auto line = textLine(TextFontName, PointSize, message, BarcodeFontColor);
    ui::Canvas::SetLeft(*line, (width - line->Width()) * 0.5);
    ui::Canvas::SetTop(*line, (height - line->Height()) * 0.5);
    border.Children().Append(line);
}

std::shared_ptr<UIElement> XBarcode::GetElement()
{
    if (!element)
        element = GetBorder();
    return element;
}

std::shared_ptr<UIElement> XBarcode::GetNewElement()
{
    element = GetBorder();
    return element;
}

std::shared_ptr<UIElement> XBarcode::GetCloneElement()
{
    variateData = true;
    std::shared_ptr<UIElement> copy;
    try {
        copy = GetBorder();
    } catch (...) {
        variateData = false;
        throw;
    }
    variateData = false;
    return copy;
}

void XBarcode::ReplaceText(const QString& value)
{
    if (BarcodeName == QrCodeName && (!TextType || TextType->Name != KeyboardType))
        return;
    // Longer or shorter data takes more or fewer modules: a QR code keeps its box.
    ReplaceWith([&] {
        TextValue = value;
        SymbolFollowsBox(std::min(width, height));
    });
}

void XBarcode::ReplacevCardText(const QString& value)
{
    if (BarcodeName == QrCodeName && (!TextType || TextType->Name != VCardType))
        return;
    ReplaceWith([&] {
        TextValue = value;
        SymbolFollowsBox(std::min(width, height));
    });
}

void XBarcode::ReplaceTextType(std::shared_ptr<Value::TextTypeVO> value)
{
    if (BarcodeName == QrCodeName && (!value || (value->Name != VCardType && value->Name != KeyboardType)))
        return;
    ReplaceWith([&] { TextType = std::move(value); });
}

void XShape::ReplaceBarcodeName(const QString& value)
{
    ReplaceWith([&] {
        BarcodeName = value;
        BarcodeFontName = XBarcode::DefaultBarcodeFontName(value, BarcodeEmbedded, BarcodeFontName);
        // A QR code takes no variable data: bound, it would print one placeholder on every label.
        if (value == QrCodeName && TextType && TextType->Name != KeyboardType && TextType->Name != VCardType)
            TextType = std::make_shared<Value::TextTypeVO>(KeyboardType);
    });
}

void XBarcode::barcode_DoubleTapped_1(const QPointF& position)
{
    // The designer sets the handler when its page exists.
    const XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    if (canvas.CanvasDoubleTapped)
        canvas.CanvasDoubleTapped(position);
}

void XBarcode::GenerateCache()
{
    const int dpi = QRPrintCache::Dpi();
    if (BarcodeName != QrCodeName)
        return;
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    renderTargetBitmap.reset();
    try {
        RenderIntoCache(canvas, dpi);
    } catch (const std::exception&) {
        // A rendering that runs out of memory leaves the object without a number; it prints its modules.
        renderTargetBitmap.reset();
        CurrentQRCounter = -1;
    }
}

void XBarcode::RenderIntoCache(XCanvasSingleton& canvas, int dpi)
{
    if (canvas.QRCounter >= canvas.QRMaxCounter) {
        CurrentQRCounter = -1;
        return;
    }
    if (canvas.QRCounter <= 0) {
        canvas.QRCounter = 0;
        QRPrintCache::EmptyFolder();
    }
    // A number is handed out only with a file written under it: a failed entry must never leave an object
    // pointing at a stale file of an earlier run.
    CurrentQRCounter = -1;
    auto picture =
        std::make_shared<QImage>(QRPrintCache::Render(*GetElement(), QRPrintCache::PixelSize(width, height, dpi), dpi));
    if (picture->isNull() || !QRPrintCache::Write(*picture, canvas.QRCounter))
        return;
    renderTargetBitmap = std::move(picture);
    CurrentQRCounter = canvas.QRCounter++;
}

void XBarcode::CleanUpCache()
{
    renderTargetBitmap.reset();
    bitmapImage.reset();
}

std::shared_ptr<UIElement> XBarcode::GetPrintElement()
{
    const int slots = std::max(XCanvasSingleton::Instance().QRMaxCounter, 0);
    if (BarcodeName != QrCodeName || CurrentQRCounter < 0 || CurrentQRCounter >= slots)
        return placePrintCopy(XShape::GetPrintElement());
    std::shared_ptr<const QImage> picture = renderTargetBitmap;
    if (!picture && !bitmapImage) {
        QImage read = QRPrintCache::Read(CurrentQRCounter);
        if (read.isNull())
            return placePrintCopy(XShape::GetPrintElement());
        bitmapImage = std::make_shared<QImage>(std::move(read));
    }
    if (!picture)
        picture = bitmapImage;
    auto shown = std::make_shared<ui::ImageElement>();
    shown->ShowFilled(std::move(picture), width, height);
    if (rotated)
        shown->SetRenderTransform(ui::RotateTransform{rotatedAngle, width * 0.5, height * 0.5});
    ui::Canvas::SetLeft(*shown, x);
    ui::Canvas::SetTop(*shown, y);
    ui::Canvas::SetZIndex(*shown, zIndex);
    return shown;
}

namespace {

// Where a drawing of `size` along one axis starts when it grows about the centre of the box at `box` of
// `boxSize`: on the label (0 to `extent`) where it fits there, but never pulled further in than the box itself lies.
double grownStart(double box, double boxSize, double size, double extent)
{
    const double start = box - (size - boxSize) * 0.5;
    const double low = std::min(0.0, box);
    const double high = std::max(extent, box + boxSize);
    return size <= high - low ? std::clamp(start, low, high - size) : start;
}

} // namespace

std::shared_ptr<UIElement> XBarcode::placePrintCopy(std::shared_ptr<UIElement> copy) const
{
    // The designer shows the bars of a placeholder centred in the box; a label's longer value (a phone number,
    // a column) grows on both sides of that centre. Cut off by the label's edge its bars would not scan. (A QR
    // code takes no variable data: its copy is the designer's.)
    if (!copy || BarcodeName == QrCodeName || width < 0 || height < 0
        || (m_drawnSize.width() <= width && m_drawnSize.height() <= height))
        return copy;
    const QSizeF label = LabelExtent();
    double left = x - (m_drawnSize.width() - width) * 0.5;
    double top = y - (m_drawnSize.height() - height) * 0.5;
    if (!rotated) { // a turned drawing keeps its centre: its turn is about it
        left = grownStart(x, width, m_drawnSize.width(), label.width());
        top = grownStart(y, height, m_drawnSize.height(), label.height());
    }
    ui::Canvas::SetLeft(*copy, left);
    ui::Canvas::SetTop(*copy, top);
    return copy;
}

} // namespace Rad::Iviru::XCanvas
