// Captured photos: the orientation goes into the JPEG's EXIF block without touching the picture data (exiv2
// reads it back), and capture files get unique names and leave nothing behind when they fail.
#include "platform/camera/CaptureFiles.h"
#include "FakeCamera.h"
#include "platform/camera/PhotoOrientation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace platform::camera;

// The bytes from the start of the picture data on.
QByteArray scanData(const QByteArray& jpeg)
{
    // FF DA is the JPEG marker that starts the scan. What comes before it is left out of the
    // comparison, because the EXIF block is added there.
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    return scan < 0 ? QByteArray() : jpeg.mid(scan);
}

// Needs the exiv2 command on the path. If it can't be started, the result is an empty string,
// which equals no orientation number, so the comparison fails.
QString exiv2Orientation(const QString& path)
{
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-K"),
                                          QStringLiteral("Exif.Image.Orientation"), QStringLiteral("-Pv"), path});
    exiv2.waitForFinished(20000);
    return QString::fromUtf8(exiv2.readAllStandardOutput()).trimmed();
}

TEST(PhotoOrientation, Exiv2ReadsTheOrientationAndThePictureDataStaysAsCaptured)
{
    const QByteArray captured = cameratest::FakeMediaCapture::Jpeg(QColor(200, 40, 40), QSize(120, 80));
    // The fresh picture must carry no orientation, or the values read below could come from
    // somewhere other than the stamp.
    ASSERT_FALSE(ExifOrientation(captured).has_value());
    QTemporaryDir folder;
    // Value 1 is in the list because an upright photo is expected to get a written tag too.
    for (const quint16 orientation : {quint16(6), quint16(8), quint16(3), quint16(1)}) {
        const std::optional<QByteArray> stamped = WithExifOrientation(captured, orientation);
        ASSERT_TRUE(stamped.has_value());
        const QString path = folder.filePath(QStringLiteral("p%1.jpeg").arg(orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*stamped);
        // Closing flushes the data, which has to be on disk before another process reads the file.
        file.close();
        EXPECT_EQ(exiv2Orientation(path), QString::number(orientation));
        EXPECT_EQ(scanData(*stamped), scanData(captured)) << "the picture was re-encoded";
        // The decoded pixels must also match for the quarter turns 6 and 8: the tag only describes
        // the turn, and the stored picture stays 120 by 80.
        EXPECT_EQ(QImage::fromData(*stamped).convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(captured).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(PhotoOrientation, AStampedPhotoIsStampedAgainInPlace)
{
    const QByteArray captured = cameratest::FakeMediaCapture::Jpeg(Qt::blue);
    const QByteArray once = *WithExifOrientation(captured, 6);
    const QByteArray twice = *WithExifOrientation(once, 3);
    EXPECT_EQ(ExifOrientation(twice), std::optional<quint16>(3));
    // The length is given because the header ends in two zero bytes, which a plain string
    // conversion would drop. One header and an unchanged size show that the second stamp overwrote
    // the first value.
    EXPECT_EQ(twice.count(QByteArray("Exif\0\0", 6)), 1) << "one EXIF block, not two";
    EXPECT_EQ(twice.size(), once.size());
}

TEST(PhotoOrientation, RefusesWhatIsNoJpeg)
{
    // In order: no data, a PNG signature, a JPEG that ends inside a segment's length field, and a
    // segment of length 1, less than the two bytes the length field itself takes.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n", 8),
                                    QByteArray("\xFF\xD8\xFF\xE1\xFF", 5), QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6)})
        EXPECT_FALSE(WithExifOrientation(bytes, 6).has_value()) << bytes.toHex().constData();
}

TEST(CaptureFiles, NamesAreMadeUniqueAndFailedCapturesLeaveNothing)
{
    QTemporaryDir folder;
    EXPECT_EQ(UniqueFileName(folder.path(), QStringLiteral("Lumicrate.jpeg")), QStringLiteral("Lumicrate.jpeg"));
    QStringList written;
    // Each round asks for the same name while the earlier files are still there, so the number
    // goes up to (2) and then (3).
    for (int i = 0; i < 3; ++i) {
        PendingCaptureFile file(folder.path(), QStringLiteral("Lumicrate.jpeg"));
        ASSERT_TRUE(file.Write("x"));
        written.append(QFileInfo(file.Commit()).fileName());
    }
    EXPECT_EQ(written, (QStringList{QStringLiteral("Lumicrate.jpeg"), QStringLiteral("Lumicrate (2).jpeg"),
                                    QStringLiteral("Lumicrate (3).jpeg")}));
    {
        // The block ends without a Commit, so the destructor has to clear the file away before the
        // folder is listed.
        PendingCaptureFile failed(folder.path(), QStringLiteral("Lumicrate.jpeg"));
        ASSERT_TRUE(failed.Write("half a picture"));
    }
    QDir dir(folder.path());
    // Hidden files are counted too, so a leftover under a dot name would raise the count above the
    // three committed files.
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 3)
        << dir.entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
}

} // namespace
