/*
 * Turns data into text rows of 1 and 0 through libzint, paints such rows as black on white images,
 * and reads symbols back from an image through zbar. A pattern from zintModules can go to one of
 * the two renderers and from there to zbarDecode, which closes the circle from data to data. Each
 * call sets up its own zint symbol or zbar scanner, so no setting carries over from one call to
 * the next.
 */
#include "BarcodeOracles.h"

#include <QPainter>
#include <zbar.h>
#include <zint.h>

#include <memory>

namespace testsupport {

std::vector<QString> zintModules(int symbology, const QByteArray& data, const ZintOptions& options, QString* error)
{
    // The deleter runs on the error return as well. The error text and the modules live inside the
    // symbol, so both are copied out before it goes.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    if (options.option1 != -1)
        symbol->option_1 = options.option1;
    if (options.option2 != -1)
        symbol->option_2 = options.option2;
    if (options.option3 != -1)
        symbol->option_3 = options.option3;
    if (options.inputMode != -1)
        symbol->input_mode = options.inputMode;
    // Joined to the mode with OR, and only after inputMode has been assigned, since that
    // assignment would wipe the flag.
    if (options.gs1Parens)
        symbol->input_mode |= GS1PARENS_MODE;

    // The length goes along explicitly, so zero bytes within the data are encoded too.
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                   static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are warnings: zint has still drawn the symbol, so its rows are
    // returned and *error stays as it was.
    if (rc >= ZINT_ERROR) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        return {};
    }
    std::vector<QString> rows;
    rows.reserve(static_cast<size_t>(symbol->rows));
    for (int r = 0; r < symbol->rows; ++r) {
        QString row;
        row.reserve(symbol->width);
        for (int c = 0; c < symbol->width; ++c) {
            // Eight modules share a byte, the lowest bit first: column 10 is bit 2 of byte 1.
            const bool dark = (symbol->encoded_data[r][c / 8] >> (c % 8)) & 1;
            row.append(dark ? QLatin1Char('1') : QLatin1Char('0'));
        }
        rows.push_back(row);
    }
    return rows;
}

QImage renderModuleRow(const QString& modules, int modulePx, int heightPx, int quiet)
{
    // The quiet zone is counted in modules, not pixels: 95 modules with 12 on each side at 3
    // pixels give (95 + 24) * 3 = 357 pixels.
    const int width = (static_cast<int>(modules.size()) + 2 * quiet) * modulePx;
    QImage image(width, heightPx, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (int i = 0; i < modules.size(); ++i) {
        // Any character but 0 is painted dark here, at full height, whereas the matrix renderer
        // paints only 1.
        if (modules[i] != QLatin1Char('0'))
            painter.fillRect((quiet + i) * modulePx, 0, modulePx, heightPx, Qt::black);
    }
    return image;
}

QImage renderModuleMatrix(const std::vector<QString>& rows, int modulePx, int quiet)
{
    // The first row sets the width for the whole image, so the rows must be equally long. With no
    // rows the picture is the quiet zone alone, 32 by 32 pixels at the defaults.
    const int n = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    const int m = static_cast<int>(rows.size());
    QImage image((n + 2 * quiet) * modulePx, (m + 2 * quiet) * modulePx, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
            if (rows[static_cast<size_t>(r)][c] == QLatin1Char('1'))
                painter.fillRect((quiet + c) * modulePx, (quiet + r) * modulePx, modulePx, modulePx, Qt::black);
    return image;
}

std::vector<Decoded> zbarDecode(const QImage& source, const ZbarOptions& options)
{
    const QImage gray = source.convertToFormat(QImage::Format_Grayscale8);
    // zbar wants tightly packed Y800 rows.
    QByteArray packed;
    packed.reserve(gray.width() * gray.height());
    for (int y = 0; y < gray.height(); ++y)
        packed.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());

    std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)> scanner(
        zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
    // ZBAR_NONE addresses all symbologies at once, so the calls for single ones have to come after
    // it.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    // Symbologies that zbar leaves off by default, and full-ASCII Code 39.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODE93, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_DATABAR, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_DATABAR_EXP, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODABAR, zbar::ZBAR_CFG_ENABLE, 1);
    // Low minimum lengths let symbols with very little data be reported instead of dropped as too
    // short.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_I25, zbar::ZBAR_CFG_MIN_LEN, 2);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODABAR, zbar::ZBAR_CFG_MIN_LEN, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODE39, zbar::ZBAR_CFG_MIN_LEN, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODE93, zbar::ZBAR_CFG_MIN_LEN, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_CODE128, zbar::ZBAR_CFG_MIN_LEN, 0);
    // Everything enabled above is switched off first, then QR Code alone comes back; the other way
    // round nothing would be left on.
    if (options.qrOnly) {
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    }
    if (options.binary)
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);

    std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> image(zbar::zbar_image_create(),
                                                                                   &zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(gray.width()), static_cast<unsigned>(gray.height()));
    // The null cleanup handler leaves the pixels with `packed`. The image only points at them, so
    // `packed` must stay alive and unchanged until the scan is over; being declared earlier, it is
    // also destroyed later.
    zbar::zbar_image_set_data(image.get(), packed.constData(), static_cast<unsigned long>(packed.size()), nullptr);

    std::vector<Decoded> found;
    // A failed scan (-1) and a scan without symbols (0) both end as an empty list.
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0)
        return found;
    // The symbols belong to the image, so name and bytes are copied. The explicit length keeps
    // zero bytes in binary data.
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image.get()); s; s = zbar::zbar_symbol_next(s)) {
        Decoded d;
        d.symbology = QString::fromLatin1(zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(s)));
        d.data = QByteArray(zbar::zbar_symbol_get_data(s), static_cast<int>(zbar::zbar_symbol_get_data_length(s)));
        found.push_back(d);
    }
    return found;
}

std::optional<QByteArray> zbarDecodeOne(const QImage& image)
{
    const auto found = zbarDecode(image);
    // A second symbol counts as failure too, so a stray find beside the right one is never passed
    // over.
    if (found.size() != 1)
        return std::nullopt;
    return found.front().data;
}

} // namespace testsupport
