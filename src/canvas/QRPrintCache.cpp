/*
 * Turns designer elements into numbered PNG files and reads them back. PixelSize fixes the picture
 * size from the box and the dpi, Render draws at that size, and Write stores the result under a
 * number that Read later takes. Failures travel as empty sizes, null pictures or false, so an
 * empty size passed on through Render and Write ends as false without touching a file. EmptyFolder
 * has to run before the first Write of a run, since it removes every numbered picture.
 */
#include "canvas/QRPrintCache.h"

#include "app/state/XSingleton.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/ui/RenderTarget.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

#include <cmath>

namespace Rad::Iviru::XCanvas::QRPrintCache {

namespace {

// A cache picture stays far below what QImage can address; a box that big is a broken document.
constexpr double MaxPixels = 256.0 * 1024 * 1024 / 4;

} // namespace

QString Folder()
{
    return QDir(platform::ApplicationData::Current().LocalFolder()).filePath(QStringLiteral("QRCache"));
}

QString FilePath(int number)
{
    return QDir(Folder()).filePath(QString::number(number) + QStringLiteral(".png"));
}

int DpiForAlias(const QString& alias)
{
    for (const int dpi : {288, 384, 480, 576, 600}) {
        if (alias == QStringLiteral("_QR") + QString::number(dpi))
            return dpi;
    }
    return 480;
}

int Dpi()
{
    // A list with fewer than ten counters, or a null tenth one, falls back to the same 480 as an
    // unknown alias.
    const auto& counters = Util::XSingleton::Instance().CounterList;
    return counters.size() > 9 && counters.at(9) ? DpiForAlias(counters.at(9)->Alias) : 480;
}

QSize PixelSize(double width, double height, int dpi)
{
    // Canvas units are 96 to the inch: a box of 96 by 48 at 480 dpi becomes 480 by 240 pixels.
    const double w = std::trunc(width / 96.0 * dpi);
    const double h = std::trunc(height / 96.0 * dpi);
    // The limit on the area also keeps both conversions to int in range, because each side is at
    // least 1 and so neither can exceed the area.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1 || w * h > MaxPixels)
        return {};
    return QSize(int(w), int(h));
}

QImage Render(platform::ui::UIElement& element, const QSize& pixels, int dpi)
{
    if (pixels.isEmpty())
        return {};
    // The picture is of the unturned box; a printed copy turns the picture. The turn is put back however the
    // drawing ends.
    struct Unturned {
        platform::ui::UIElement& element;
        // Members are initialised in declaration order, before the constructor body runs: the
        // element is bound, its turn is saved here, and only then is it cleared. Declared ahead of
        // the element, this would read through an unbound reference.
        const std::optional<platform::ui::RotateTransform> turn = element.RenderTransform();
        explicit Unturned(platform::ui::UIElement& e) : element(e) { element.SetRenderTransform(std::nullopt); }
        ~Unturned() { element.SetRenderTransform(turn); }
    } unturned(element);
    return platform::ui::RenderToImage(element, pixels, dpi);
}

bool Write(const QImage& picture, int number)
{
    if (picture.isNull() || !QDir().mkpath(Folder()))
        return false;
    platform::FileReplacement file(FilePath(number));
    if (!file.Open())
        return false;
    // Straight alpha: transparent areas stay transparent in every reader.
    QImageWriter writer(&file.Device(), "png");
    if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32)))
        return false;
    return file.Commit();
}

QImage Read(int number)
{
    QImageReader reader(FilePath(number), "png");
    // In megabytes; at four bytes a pixel this matches the largest picture PixelSize allows.
    reader.setAllocationLimit(256);
    return reader.read();
}

void EmptyFolder()
{
    QDir folder(Folder());
    if (!folder.exists())
        return;
    static const QRegularExpression cacheName(QStringLiteral("^[0-9]+\\.png$"));
    // The names are listed before anything is removed. The extra filters also bring in hidden
    // entries and broken links, which a plain file listing leaves out.
    for (const QString& name : folder.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (cacheName.match(name).hasMatch())
            folder.remove(name);
    }
}

} // namespace Rad::Iviru::XCanvas::QRPrintCache
