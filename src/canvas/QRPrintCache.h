#pragma once
// The QR print cache: before a print run every QR object renders its designer element once into a PNG file
// ("0.png", "1.png" ...) in the local folder's "QRCache", at the print resolution, and the printed labels show
// that picture. Numbers are handed out by XCanvasSingleton::QRCounter, at most QRMaxCounter per run; an object
// without a number (past the limit, or whose file could not be written) draws its modules on every label.

#include "platform/ui/UIElement.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Rad::Iviru::XCanvas::QRPrintCache {

// The folder, inside the local application folder.
QString Folder();
// The file of cache number n.
QString FilePath(int number);

// The resolution the alias of the tenth counter selects ("_QR288", "_QR384", "_QR480", "_QR576", "_QR600",
// compared exactly); 480 for any other alias.
int DpiForAlias(const QString& alias);
int Dpi();

// The picture size of a box of width × height canvas units at dpi, each side truncated; an empty size when a
// side would be below one pixel, not finite or beyond what a picture may hold.
QSize PixelSize(double width, double height, int dpi);

// The element's box drawn over a transparent picture of `pixels`, with the dpi recorded; its own render
// transform is left out (a printed copy turns the picture instead). A null picture when `pixels` is empty.
QImage Render(platform::ui::UIElement& element, const QSize& pixels, int dpi);

// Writes the picture as the PNG of cache number n, alpha kept, replacing an earlier file only once the new one
// is complete. False when the folder or the file cannot be written.
bool Write(const QImage& picture, int number);
// The picture of cache number n; null when it is missing or unreadable.
QImage Read(int number);

// Removes every cache file ("<number>.png") from the folder; the start of a print run does this, so that no file
// of an earlier run can stand in for an object of this one.
void EmptyFolder();

} // namespace Rad::Iviru::XCanvas::QRPrintCache
