#pragma once
// Resident memory of the benchmark process from /proc/self: now (VmRSS) and its peak (VmHWM) since the last
// reset, in MiB.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <fstream>

namespace benchsupport {

inline double StatusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const auto match = QRegularExpression(QString::fromLatin1(field) + QStringLiteral(":\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double ResidentMiB()
{
    return StatusMiB("VmRSS");
}

inline double PeakMemoryMiB()
{
    return StatusMiB("VmHWM");
}

} // namespace benchsupport
