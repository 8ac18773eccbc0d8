/*
 * Checks that reading and opening accept regular files within a size limit and refuse everything
 * else with an error text. Each test gets its own temporary folder from the fixture and builds its
 * files, links and pipes there.
 */
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Returns the full path, so a call can stand directly where a reader expects a file name.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(RegularFileTest, ReadsARegularFileUpToTheLimit)
{
    const QString file = write(QStringLiteral("four"), "1234");
    // The limit is inclusive: four bytes pass with a limit of 4 and fail with 3.
    EXPECT_EQ(platform::ReadRegularFile(file, 4), QByteArray("1234"));
    // An empty file is a success with empty content, distinct from the false result of a refusal.
    EXPECT_EQ(platform::ReadRegularFile(write(QStringLiteral("empty"), ""), 4), QByteArray(""));
    // Followed through a symbolic link.
    ASSERT_TRUE(QFile::link(file, path(QStringLiteral("link"))));
    EXPECT_EQ(platform::ReadRegularFile(path(QStringLiteral("link")), 4), QByteArray("1234"));

    QString error;
    EXPECT_FALSE(platform::ReadRegularFile(file, 3, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("larger than 3 bytes"))) << error.toStdString();
}

TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    // A named pipe without a writer would block an ordinary open; a device would be read without end.
    const QString pipe = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("folder"))));
    const QString cases[] = {pipe, QStringLiteral("/dev/zero"), path(QStringLiteral("folder")),
                             path(QStringLiteral("missing")), QString()};
    // The empty name at the end is refused like the others.
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(platform::ReadRegularFile(name, 1 << 20, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile file(name);
        // A refusal must also leave the caller's QFile closed.
        EXPECT_FALSE(platform::OpenRegularFile(file, 1 << 20));
        EXPECT_FALSE(file.isOpen());
    }
}
