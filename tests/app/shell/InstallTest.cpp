// The install rules, checked on a real install into a scratch prefix: the program, its assets where it looks for
// them, and a desktop entry and document type that make the desktop open ".labelxml" files with Tagwright.
#include "platform/ApplicationData.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(Install, PutsTheProgramItsAssetsAndTheDocumentTypeInPlace)
{
    QTemporaryDir prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(TAGWRIGHT_BINARY_DIR),
                                                  QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    const QDir root(prefix.path());

    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("bin/tagwright"))).isExecutable());
    const QString assets = platform::ApplicationData::AssetsFolderFor(root.filePath(QStringLiteral("bin")));
    EXPECT_EQ(assets, root.filePath(QStringLiteral("share/tagwright/assets")));
    EXPECT_FALSE(QDir(assets + QStringLiteral("/Fonts")).entryList({QStringLiteral("*.ttf")}).isEmpty());

    // The document type, as the desktop's own tools read it.
    const QString desktopFile = root.filePath(QStringLiteral("share/applications/tagwright.desktop"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty());
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {desktopFile});
    ASSERT_TRUE(validate.waitForFinished(20000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();

    QDomDocument mime;
    ASSERT_TRUE(mime.setContent(readAll(root.filePath(QStringLiteral("share/mime/packages/tagwright-mime.xml")))));
    const QString type =
        mime.documentElement().firstChildElement(QStringLiteral("mime-type")).attribute(QStringLiteral("type"));
    ASSERT_FALSE(type.isEmpty());

    QSettings entry(desktopFile, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType")).toString().split(QLatin1Char(';')).contains(type));
    // Documents opened from the desktop arrive as file names on the command line.
    EXPECT_TRUE(entry.value(QStringLiteral("Exec")).toString().endsWith(QStringLiteral(" %F")));

    // The caches the install rebuilds: the glob maps ".labelxml" to the type, and the type to the entry.
    EXPECT_TRUE(
        readAll(root.filePath(QStringLiteral("share/mime/globs2"))).contains(type + QStringLiteral(":*.labelxml")));
    EXPECT_TRUE(readAll(root.filePath(QStringLiteral("share/applications/mimeinfo.cache")))
                    .contains(type + QStringLiteral("=tagwright.desktop;")));
}
