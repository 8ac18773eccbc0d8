// Writes that replace a file, against a disk that fills up: the old file stays whole and the reason is the
// system's own. The platform's writers, the session marker and the settings meet the same full disk.
#include "platform/FileReplacement.h"
#include "platform/FolderCopy.h"
#include "platform/SessionMarker.h"
#include "platform/SettingsContainer.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FileReplacement;
using testsupport::FullDisk;

namespace {

// The marker text keeps a missing file apart from an empty one, which matters where a replacement
// of size 0 is expected to leave an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates whatever is there. A failed assertion leaves only this helper, not the test that
// called it, but still marks the test as failed.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes no compressor or cache could shorten: every one counts against the room on the disk.
QByteArray Content(qsizetype size, char seed)
{
    // The bytes are uninitialised until the loop has set each of them. The step 7919 and the prime
    // 251 give a pattern that repeats every 251 bytes, out of step with power-of-two chunk sizes,
    // so a chunk written at the wrong place shows in a comparison. For i = 1 the offset from the
    // seed is 138.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + (i * 7919) % 251);
    return bytes;
}

// Each test gets its own empty folder, removed with the fixture. The listing includes hidden
// files, so a leftover temporary file with a leading dot is noticed too.
class FullDiskWritesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name = QStringLiteral("kept.bin")) const { return dir.filePath(name); }
    QStringList Listed() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Checks the simulated disk itself, since the other tests rely on its error text, its byte limit
// and its being confined to one folder.
TEST_F(FullDiskWritesTest, TheStandInFailsLikeAFullDisk)
{
    EXPECT_EQ(FullDisk::Reason(), QStringLiteral("No space left on device"));
    {
        FullDisk full(dir.path());
        QFile plain(file(QStringLiteral("plain.bin")));
        // Unbuffered, so the write reaches the disk at once and reports -1 itself. With a buffer
        // the failure would only appear on flushing, as in the next block.
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_EQ(plain.write(Content(100, 'a')), -1);
        EXPECT_EQ(plain.errorString(), FullDisk::Reason());
    }
    {
        // Some room: the write that fills the disk is short, as the kernel makes it.
        FullDisk full(dir.path(), 10);
        // Declared after the full disk and therefore closed before it ends, so anything still
        // buffered meets the same limit on closing and the size checked below stays at 10.
        QFile plain(file(QStringLiteral("plain.bin")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write(Content(100, 'a'));
        EXPECT_FALSE(plain.flush());
        EXPECT_EQ(full.Written(), 10);
    }
    EXPECT_EQ(QFileInfo(file(QStringLiteral("plain.bin"))).size(), 10);
    // Elsewhere the disk is not full.
    QTemporaryDir elsewhere;
    FullDisk full(dir.path());
    QFile other(elsewhere.filePath(QStringLiteral("other.bin")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    EXPECT_EQ(other.write(Content(100, 'a')), 100);
    EXPECT_TRUE(other.flush());
}

TEST_F(FullDiskWritesTest, AReplacementThatDoesNotFitKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = Content(300, 'o');
    // In each case the room is smaller than the new content, so success is never the right
    // outcome. The cases differ in where the failure falls: before the first byte, partway, at the
    // last byte, or in a later chunk.
    const struct {
        const char* name;
        qsizetype size; // of the new content
        long long room; // on the disk when it is written
        bool pieces; // written in many small pieces, as the document writer does
    } cases[] = {
        {"a full disk", 1000, 0, false},
        {"room for a few bytes", 1000, 7, false},
        {"room for all but the last byte", 1000, 999, false},
        {"several chunks, the disk fills in the second", 200 * 1024, 100 * 1024, false},
        {"small pieces, the disk fills in the first chunk", 5000, 2000, true},
        {"small pieces over several chunks", 300 * 1024, 150 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old content back for each case, so that one case can't hide damage done by
        // another.
        Put(file(), old);
        const QByteArray next = Content(c.size, 'n');
        // Declared outside the block, so that the checks run after the full disk and the
        // replacement object are gone, including any clean-up the latter does on destruction.
        std::optional<QString> error;
        {
            FullDisk full(dir.path(), c.room);
            if (c.pieces) {
                FileReplacement replacement(file());
                ASSERT_TRUE(replacement.Open());
                // The results of the single writes are ignored on purpose: a failure among them
                // has to surface in Commit. For 5000 bytes this makes 385 writes, the last one of
                // 8 bytes, because mid() stops at the end.
                for (qsizetype at = 0; at < next.size(); at += 13)
                    replacement.Device().write(next.mid(at, 13));
                if (!replacement.Commit())
                    error = replacement.Reason();
            } else {
                error = FileReplacement::Write(file(), next);
            }
        }
        // Must be fatal, because the next line reads the value.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, FullDisk::Reason());
        EXPECT_EQ(Bytes(file()), old);
        EXPECT_EQ(Listed(), QStringList{QStringLiteral("kept.bin")}) << "nothing half-written is left behind";
    }
}

TEST_F(FullDiskWritesTest, AReplacementThatFitsTakesTheOldFilesPlace)
{
    // The room equals the size exactly, so a writer that needs even one byte more than the content
    // would fail here. Size 0 means an empty file must still replace the old one with no room at
    // all.
    for (const qsizetype size : {qsizetype(0), qsizetype(1000), qsizetype(300 * 1024)}) {
        SCOPED_TRACE(size);
        Put(file(), "old");
        const QByteArray next = Content(size, 'n');
        FullDisk full(dir.path(), size);
        EXPECT_EQ(FileReplacement::Write(file(), next), std::nullopt);
        EXPECT_EQ(Bytes(file()), next);
    }
}

TEST_F(FullDiskWritesTest, ACopyThatDoesNotFitKeepsTheOldFile)
{
    // The source lies in another folder, outside the reach of the full disk, so only writing the
    // target can fail.
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("source.bin"));
    const QByteArray content = Content(3 * 1024 * 1024, 's');
    Put(source, content);
    Put(file(), "old");
    {
        // Room for 2 of the 3 MiB: the copy is well under way when it fails.
        FullDisk full(dir.path(), 2 * 1024 * 1024);
        EXPECT_EQ(FileReplacement::CopyFrom(source, file()), FullDisk::Reason());
    }
    EXPECT_EQ(Bytes(file()), QByteArray("old"));
    // The block has ended and the room with it, so the same copy now goes through. An empty result
    // means success.
    EXPECT_EQ(FileReplacement::CopyFrom(source, file()), std::nullopt);
    EXPECT_EQ(Bytes(file()), content);
    // A source that can't be read is an error as well, and it must be found before the good target
    // is touched.
    EXPECT_TRUE(FileReplacement::CopyFrom(elsewhere.filePath(QStringLiteral("missing")), file()).has_value());
    EXPECT_EQ(Bytes(file()), content);
}

TEST_F(FullDiskWritesTest, ACopyIntoAFolderOnAFullDiskLeavesNoPartOfIt)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("picture.png"));
    Put(source, Content(200 * 1024, 'p'));
    {
        FullDisk full(dir.path(), 50 * 1024);
        // Unlike the replacement calls, this one reports failure by throwing. The folder was empty
        // before, so the listing below must be empty again although 50 KiB could have been
        // written.
        EXPECT_THROW(platform::CopyNewFile(source, QDir(dir.path()), QStringLiteral("picture.png")),
                     std::runtime_error);
    }
    EXPECT_TRUE(Listed().isEmpty()) << Listed().join(QLatin1Char(' ')).toStdString();
}

TEST_F(FullDiskWritesTest, TheSessionMarkerStillMarksARunOnAFullDisk)
{
    const QString marker = dir.filePath(QStringLiteral("session.marker"));
    {
        FullDisk full(dir.path());
        // The marker is a file in the folder. Begin returns whether one was already there, which
        // tells that the run before did not reach End.
        platform::SessionMarker first(dir.path());
        EXPECT_FALSE(first.Begin());
        EXPECT_TRUE(QFileInfo::exists(marker)) << "an empty marker takes no room";
        // Ended without End(): a crash.
    }
    {
        // A new object plays the next run. The first one went out of scope without End and must
        // leave its marker behind, or the crash would go unnoticed.
        FullDisk full(dir.path());
        platform::SessionMarker second(dir.path());
        EXPECT_TRUE(second.Begin()) << "the run before did not end cleanly";
        second.End();
    }
    EXPECT_FALSE(QFileInfo::exists(marker));
    // End removed the marker even on the full disk, so this run sees a clean predecessor.
    platform::SessionMarker third(dir.path());
    EXPECT_FALSE(third.Begin());
    third.End();
}

TEST_F(FullDiskWritesTest, SettingsSavedBeforeSurviveAChangeOnAFullDisk)
{
    const QString path = file(QStringLiteral("settings.ini"));
    {
        platform::SettingsContainer settings(path);
        settings.setValue(QStringLiteral("UNITS"), QStringLiteral("Centimeters"));
        settings.setValue(QStringLiteral("DIVISIONS"), 8);
        // The explicit length 12 takes in the zero byte that ends the literal after its 11 written
        // bytes, so the value also tests that embedded zeros survive.
        settings.setValue(QStringLiteral("Window/Geometry"), QByteArray("\x01\x02geometry\xff", 12));
    }
    const QByteArray saved = Bytes(path);
    // No room, room for a small part, and room for slightly more than the old file. The last is
    // still too little: 200 characters in place of the 11 of "Centimeters" need about 189 bytes
    // more.
    for (const long long room : {0LL, 20LL, saved.size() + 5LL}) {
        SCOPED_TRACE(room);
        Put(path, saved); // the refused change of the round before was written when its container ended
        platform::SettingsContainer settings(path);
        {
            FullDisk full(dir.path(), room);
            settings.setValue(QStringLiteral("UNITS"), QString(200, QLatin1Char('x')));
            // The write is forced while the disk is still full, so that the error can be examined.
            // It has to name the settings file in the platform's own path style.
            const std::optional<QString> error = settings.sync();
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path))) << error->toStdString();
        }
        EXPECT_EQ(Bytes(path), saved);
        EXPECT_EQ(Listed(), QStringList{QStringLiteral("settings.ini")});
        // A second container reads what is on disk, while the first still holds the refused value
        // in memory.
        platform::SettingsContainer reopened(path);
        EXPECT_EQ(reopened.stringValue(QStringLiteral("UNITS")), QStringLiteral("Centimeters"));
        EXPECT_EQ(reopened.intValue(QStringLiteral("DIVISIONS")), 8);
    }
    // With room again the change the full disk refused is written with the next one.
    {
        platform::SettingsContainer settings(path);
        {
            // Covers only the first change. No sync is called, so the value has to stay pending in
            // the container until the next change, made with room again.
            FullDisk full(dir.path());
            settings.setValue(QStringLiteral("UNITS"), QStringLiteral("Inches"));
        }
        settings.setValue(QStringLiteral("SNAPTOGRID"), true);
    }
    // Opened after the block, because the container may write its changes as late as its own end.
    // The geometry was not touched since the first save and must have come through every rewrite.
    platform::SettingsContainer reopened(path);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("UNITS")), QStringLiteral("Inches"));
    EXPECT_EQ(reopened.boolValue(QStringLiteral("SNAPTOGRID")), true);
    EXPECT_EQ(reopened.value(QStringLiteral("Window/Geometry")).toByteArray(), QByteArray("\x01\x02geometry\xff", 12));
}

} // namespace
