#include "platform/ApplicationData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

std::unique_ptr<ApplicationData>& instanceSlot()
{
    static std::unique_ptr<ApplicationData> instance;
    return instance;
}

// Creates the folder when missing. Our own folders are made private; a folder named by TAGWRIGHT_DATA_DIR
// that already exists keeps its permissions (it may be a shared one such as /tmp).
QString ensureFolder(const QString& path, QFile::Permissions permissions, bool ours)
{
    const bool existed = QFileInfo(path).isDir();
    QDir().mkpath(path);
    if (ours || !existed)
        QFile::setPermissions(path, permissions);
    return QDir(path).absolutePath();
}

} // namespace

ApplicationData& ApplicationData::Current()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new ApplicationData());
    return *slot;
}

void ApplicationData::ResetForTests()
{
    instanceSlot().reset();
}

ApplicationData::ApplicationData()
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString overridden = qEnvironmentVariable("TAGWRIGHT_DATA_DIR");
    QString local = overridden;
    if (local.isEmpty()) {
        local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tagwright");
    }
    m_localFolder = ensureFolder(local, ownerOnly, overridden.isEmpty());

    // Pictures decoded from documents are copied here; keep it out of reach of other users.
    QString temp =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tagwright/temp");
    if (!overridden.isEmpty())
        temp = m_localFolder + QStringLiteral("/.temp");
    m_temporaryFolder = ensureFolder(temp, ownerOnly, true);

    m_settings = std::make_unique<platform::SettingsContainer>(m_localFolder + QStringLiteral("/settings.ini"));
}

QString ApplicationData::LocalFolder() const
{
    return m_localFolder;
}

QString ApplicationData::TemporaryFolder() const
{
    return m_temporaryFolder;
}

QString ApplicationData::AssetsFolder() const
{
    const QString overridden = qEnvironmentVariable("TAGWRIGHT_ASSETS_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return AssetsFolderFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString ApplicationData::AssetsFolderFor(const QString& programFolder)
{
    const QString installed = QDir(programFolder).absoluteFilePath(QStringLiteral("../share/tagwright/assets"));
    if (!programFolder.isEmpty() && QFileInfo(installed).isDir())
        return QDir(installed).absolutePath();
#ifdef TAGWRIGHT_BINARY_DIR
    // The build tree's copy, which also holds the generated barcode fonts.
    return QStringLiteral(TAGWRIGHT_BINARY_DIR "/assets");
#else
    return QDir::cleanPath(installed);
#endif
}

SettingsContainer& ApplicationData::LocalSettings()
{
    return *m_settings;
}

} // namespace platform
