// Screenshots for the end-to-end test, without tools beyond Qt:
//   shot_probe grab OUT.png              saves the whole X screen (DISPLAY) as PNG
//   shot_probe dark IMAGE X Y WIDTH HEIGHT  prints how many pixels of the rectangle are clearly darker than
//                                        the white label, and the centre of those pixels, so the test can
//                                        tell an object from empty label and see where it went
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int grab(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "shot_probe: no screenshot\n");
        return 1;
    }
    return 0;
}

int dark(char** argv)
{
    const QImage image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "shot_probe: cannot read %s\n", argv[2]);
        return 2;
    }
    const QRect area =
        QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])).intersected(image.rect());
    long count = 0;
    double sumX = 0, sumY = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++count;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (count == 0)
        std::printf("0 -1 -1\n");
    else
        std::printf("%ld %.0f %.0f\n", count, sumX / count, sumY / count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0)
        return grab(argc, argv);
    if (argc == 7 && std::strcmp(argv[1], "dark") == 0)
        return dark(argv);
    std::fprintf(stderr, "usage: shot_probe grab OUT.png | shot_probe dark IMAGE X Y WIDTH HEIGHT\n");
    return 2;
}
