// Keeps only the black of a screenshot: black_probe IN.png OUT.png writes a copy in which pixels whose every
// channel is dark stay black and all others turn white, so that a reader sees black symbols over coloured
// pictures as it would on paper.
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: black_probe IN.png OUT.png\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
