#pragma once
// Independent oracles for barcode tests: libzint as the reference encoder, zbar as the real decoder,
// and the rendering of module patterns into images that zbar can read.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace testsupport {

// Options handed to libzint for one symbol. Fields left at -1 keep zint's default.
struct ZintOptions {
    int option1 = -1;
    int option2 = -1;
    int option3 = -1;
    int inputMode = -1; // zint DATA_MODE, UNICODE_MODE, GS1_MODE ...
    bool gs1Parens = false; // AIs written in round brackets
};

// The module rows zint draws for the data: one text per row, '1' dark and '0' light.
// Empty when zint rejects the input (the error text is then in *error when given).
std::vector<QString> zintModules(int symbology, const QByteArray& data, const ZintOptions& options = {},
                                 QString* error = nullptr);

// A one-row symbol: dark modules as black columns, with a light quiet zone of `quiet` modules each side.
QImage renderModuleRow(const QString& modules, int modulePx = 3, int heightPx = 120, int quiet = 12);

// A matrix symbol (rows of '1' and '0'), each module modulePx square, with a quiet zone of `quiet` modules.
QImage renderModuleMatrix(const std::vector<QString>& rows, int modulePx = 4, int quiet = 4);

struct Decoded {
    QString symbology; // zbar's name, e.g. "CODE-128", "EAN-13", "QR-Code"
    QByteArray data; // the decoded bytes, as zbar gives them
};

// How zbar is set up; the default enables every symbology the tests use.
struct ZbarOptions {
    bool qrOnly = false; // only QR Code, so that no linear symbol is "found" inside a matrix
    bool binary = false; // QR data as the raw segment bytes, without zbar's guess of a character set
};

// Every symbol zbar finds in the image.
std::vector<Decoded> zbarDecode(const QImage& image, const ZbarOptions& options = {});

// The data of the one symbol zbar finds; nullopt when it finds none or several.
std::optional<QByteArray> zbarDecodeOne(const QImage& image);

} // namespace testsupport
