/*
 * Makes the artefacts folder on each path request, so a test can save there without creating it
 * first.
 */
#include "support/Artefacts.h"

#include <QDir>

namespace testsupport {

QString ArtefactsFolder()
{
    const QString folder = QStringLiteral(TAGWRIGHT_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    return folder;
}

QString ArtefactPath(const QString& name)
{
    return ArtefactsFolder() + QLatin1Char('/') + name;
}

} // namespace testsupport
