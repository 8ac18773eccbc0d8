// A stand-in for a running designer: begins a session in the folder given, says so, and then either ends
// cleanly ("clean") or waits to be killed ("hang").
#include "platform/SessionMarker.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    platform::SessionMarker marker(QString::fromLocal8Bit(argv[1]));
    const bool unclean = marker.Begin();
    QTextStream(stdout) << (unclean ? "terminated" : "clean") << Qt::endl;
    if (qstrcmp(argv[2], "clean") == 0) {
        marker.End();
        return 0;
    }
    for (;;)
        QThread::sleep(1);
}
