/*
 * Draws an SVG scene with the external rsvg-convert tool and measures how far two pictures differ.
 * Document wraps a body in an svg root, Render passes the text through files in a temporary
 * folder, and Compare flattens both pictures over white, blurs them on request and looks at the
 * worst channel of each pixel. A failed render comes back as a null picture, which Compare counts
 * as a total mismatch.
 */
#include "support/SvgOracle.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace SvgOracle {

namespace {

QImage overWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

QImage blurred(const QImage& picture)
{
    QImage out(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = x + dx, py = y + dy;
                    // Neighbours outside the picture are left out and n counts the rest, so a
                    // corner averages four pixels and does not darken.
                    if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height())
                        continue;
                    const QRgb c = picture.pixel(px, py);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                    ++n;
                }
            }
            out.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    }
    return out;
}

} // namespace

QString Document(double width, double height, const QString& body)
{
    // The body goes in last, so a percent sign followed by a digit inside it is not taken for a
    // placeholder.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">%3</svg>")
        .arg(width)
        .arg(height)
        .arg(body);
}

QImage Render(const QString& svg, QSize size)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString in = folder.filePath(QStringLiteral("scene.svg"));
    const QString out = folder.filePath(QStringLiteral("scene.png"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg.toUtf8()) < 0)
        return {};
    // Closing flushes the buffered text to disk before the other process reads it.
    file.close();
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                QString::number(size.height()), QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-o"), out,
                in});
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // ends here.
    if (!rsvg.waitForFinished(60000) || rsvg.exitStatus() != QProcess::NormalExit || rsvg.exitCode() != 0)
        return {};
    // The picture is loaded into memory before the folder and its files are removed on return.
    return QImage(out);
}

QString Difference::Describe() const
{
    return QStringLiteral("worst channel difference %1 at (%2, %3); %4% of the pixels past the tolerance")
        .arg(worst)
        .arg(worstAt.x())
        .arg(worstAt.y())
        .arg(sharePast * 100, 0, 'f', 3);
}

Difference Compare(const QImage& ours, const QImage& theirs, int tolerance, bool blur)
{
    Difference result;
    if (ours.size() != theirs.size() || ours.isNull()) {
        result.worst = 255;
        result.sharePast = 1;
        return result;
    }
    QImage a = overWhite(ours), b = overWhite(theirs);
    if (blur) {
        a = blurred(a);
        b = blurred(b);
    }
    qint64 past = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            // The strict comparison keeps the first of equally bad pixels, in row order.
            if (d > result.worst) {
                result.worst = d;
                result.worstAt = QPoint(x, y);
            }
            past += d > tolerance;
        }
    }
    result.sharePast = double(past) / (double(a.width()) * a.height());
    return result;
}

} // namespace SvgOracle
