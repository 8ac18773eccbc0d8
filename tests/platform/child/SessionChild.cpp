// A stand-in for a running designer on the folder given. "clean" and "hang" begin a session, say whether the
// previous one ended uncleanly, and then end cleanly or wait to be killed. "instance" tries to become the
// single instance, says "primary" (and then waits to be killed) or "handed-over" (and exits).
#include "platform/SessionMarker.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (qstrcmp(argv[2], "instance") == 0) {
        platform::SingleInstance instance(platform::SingleInstance::KeyForFolder(folder),
                                          QDir(folder).absoluteFilePath(QStringLiteral("instance.lock")));
        const bool primary = instance.Acquire({QStringLiteral("child")});
        QTextStream(stdout) << (primary && instance.IsPrimary() ? "primary"
                                : primary                       ? "alone"
                                                                : "handed-over")
                            << Qt::endl;
        if (!primary)
            return 0;
        return QCoreApplication::exec();
    }
    platform::SessionMarker marker(folder);
    const bool unclean = marker.Begin();
    QTextStream(stdout) << (unclean ? "terminated" : "clean") << Qt::endl;
    if (qstrcmp(argv[2], "clean") == 0) {
        marker.End();
        return 0;
    }
    for (;;)
        QThread::sleep(1);
}
