/*
 * Checks where the application keeps its data and finds its assets, using real temporary folders.
 * A guard object sets the environment variable and resets the shared ApplicationData on entry and
 * again on exit, so a test must create the guard before its first call to Current(). The assets
 * test needs no guard, since it passes the bin folder in directly.
 */
#include "platform/ApplicationData.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ApplicationData;

namespace {

// Points TAGWRIGHT_DATA_DIR at a folder for one test and puts everything back afterwards.
class DataFolderOverride {
public:
    explicit DataFolderOverride(const QString& folder)
        : m_had(qEnvironmentVariableIsSet("TAGWRIGHT_DATA_DIR")), m_old(qgetenv("TAGWRIGHT_DATA_DIR"))
    {
        qputenv("TAGWRIGHT_DATA_DIR", folder.toLocal8Bit());
        ApplicationData::ResetForTests();
    }
    ~DataFolderOverride()
    {
        // An unset variable and an empty one both read back as an empty array, so the flag decides
        // between restoring and unsetting.
        if (m_had)
            qputenv("TAGWRIGHT_DATA_DIR", m_old);
        else
            qunsetenv("TAGWRIGHT_DATA_DIR");
        ApplicationData::ResetForTests();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Mode 0700; kShared below adds read and enter for group and others, giving 0755.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kShared =
    kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QFile::Permissions modeOf(const QString& path)
{
    // QFile reports the owner's bits twice (as "user" and "owner"); compare the owner, group and other bits only.
    return QFileInfo(path).permissions()
           & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
              | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

} // namespace

TEST(ApplicationData, DataDirMovesTheLocalFolderWithPrivateFoldersAndItsSettings)
{
    // Declared before the override, so it is destroyed after it and the folder still exists during
    // the final reset.
    QTemporaryDir root;
    // Neither "new" nor "new/data" exists yet, so both levels have to be created.
    const QString local = root.filePath(QStringLiteral("new/data"));
    DataFolderOverride override(local);
    ApplicationData& data = ApplicationData::Current();

    EXPECT_EQ(data.LocalFolder(), local);
    EXPECT_TRUE(QFileInfo(local).isDir());
    EXPECT_EQ(modeOf(local), kOwnerOnly);
    const QString temp = data.TemporaryFolder();
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // The added slash keeps a sibling such as "new/data2" from passing as a subfolder.
    EXPECT_TRUE(temp.startsWith(local + QLatin1Char('/'))) << temp.toStdString();
    EXPECT_EQ(modeOf(temp), kOwnerOnly);

    data.LocalSettings().setValue(QStringLiteral("UNITS"), QStringLiteral("Inches"));
    // After the reset, the value has to come back from disk rather than from the earlier object.
    ApplicationData::ResetForTests();
    EXPECT_EQ(ApplicationData::Current().LocalSettings().stringValue(QStringLiteral("UNITS")),
              QStringLiteral("Inches"));
    EXPECT_TRUE(QFileInfo(QDir(local).filePath(QStringLiteral("settings.ini"))).isFile());
}

TEST(ApplicationData, AnExistingFolderNamedByDataDirKeepsItsPermissions)
{
    QTemporaryDir shared;
    // QTemporaryDir creates its folder as 0700, so without this widening a wrongly tightened mode
    // would go unnoticed.
    QFile::setPermissions(shared.path(), kShared);
    DataFolderOverride override(shared.path());
    EXPECT_EQ(ApplicationData::Current().LocalFolder(), shared.path());
    EXPECT_EQ(modeOf(shared.path()), kShared);
    EXPECT_EQ(modeOf(ApplicationData::Current().TemporaryFolder()), kOwnerOnly);
}

TEST(ApplicationData, AssetsComeFromTheInstalledShareFolderElseTheBuildTree)
{
    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("bin"));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    EXPECT_EQ(ApplicationData::AssetsFolderFor(bin), QStringLiteral(TAGWRIGHT_BINARY_DIR "/assets"));

    // The same bin folder now resolves to its sibling share folder, so the answer depends on what
    // exists at the time of the call.
    QDir(prefix.path()).mkpath(QStringLiteral("share/tagwright/assets"));
    EXPECT_EQ(ApplicationData::AssetsFolderFor(bin), prefix.filePath(QStringLiteral("share/tagwright/assets")));
}
