#pragma once
// Small pictures for the cropping tests, made in code: coordinate-coded pixels, quadrants, gradients, a
// header that promises a huge picture, an EXIF orientation tag spliced into a JPEG.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace PictureFixtures {

// Pixel (x, y) holds its own coordinates, so that any cut names the place it was taken from.
QImage coordinatePicture(int width, int height);
// The coordinates a pixel of coordinatePicture holds.
QPoint coordinatesOf(QRgb pixel);

// Red, green, blue and white quarters (top-left, top-right, bottom-left, bottom-right).
QImage quadrantPicture(int width, int height);

// Red grows with x (x / 4), green with y (y / 3).
QImage gradientPicture(int width, int height);

QByteArray encode(const QImage& picture, const char* format, int quality = -1);

// A PNG whose header claims width x height RGBA pixels and that holds only a few bytes of pixel data.
QByteArray pngHeaderOnly(quint32 width, quint32 height);

// The JPEG with an EXIF block saying the stored picture is to be turned a quarter clockwise.
QByteArray withExifRotation(const QByteArray& jpeg);

// Writes the bytes to the file; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

// Descriptors this process has open.
int openDescriptors();

} // namespace PictureFixtures
