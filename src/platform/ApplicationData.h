#pragma once
// Where the application keeps its files: the local application folder, a private temporary folder, the local
// settings and the package's assets.

#include "platform/SettingsContainer.h"

#include <QString>

#include <memory>

namespace platform {

class ApplicationData {
public:
    // The process-wide instance, created on first use.
    static ApplicationData& Current();

    // The local application folder, created when missing. TAGWRIGHT_DATA_DIR moves it (tests do this).
    QString LocalFolder() const;

    // A temporary folder private to this user and application, created when missing.
    QString TemporaryFolder() const;

    // The read-only package assets: TAGWRIGHT_ASSETS_DIR, else the installed share folder, else the build tree's copy.
    QString AssetsFolder() const;
    // The assets of a program in `programFolder`: "../share/tagwright/assets" beside it when installed, else
    // the build tree's copy.
    static QString AssetsFolderFor(const QString& programFolder);

    SettingsContainer& LocalSettings();

    // Drops the cached instance so that the next Current() reads the environment again (tests only).
    static void ResetForTests();

private:
    ApplicationData();

    QString m_localFolder;
    QString m_temporaryFolder;
    std::unique_ptr<platform::SettingsContainer> m_settings;
};

} // namespace platform
