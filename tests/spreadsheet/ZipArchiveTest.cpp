// The in-memory zip reader: entries by exact name, and every bound that keeps a hostile archive from
// exhausting memory.

#include "spreadsheet/ZipArchive.h"
#include "spreadsheet/WorkbookBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using ApplicationSettings::ZipArchive;
using ApplicationSettings::ZipLimits;
using namespace SpreadsheetTesting;

namespace {

// The one entry has index 0, which is why the tests below read it without locating it first.
QByteArray zipOf(const QByteArray& content, const QString& name = QStringLiteral("part.xml"))
{
    return makeZip({{name, content}});
}

} // namespace

// Package part names compare without regard to case.
TEST(ZipArchive, FindsEntriesByNameInAnyCaseAndInflatesThem)
{
    const QByteArray big(200'000, 'x');
    const auto archive = ZipArchive::open(
        makeZip({{QStringLiteral("xl/workbook.xml"), "<w/>"}, {QStringLiteral("xl/worksheets/sheet1.xml"), big}}));
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->entryCount(), 2);
    const auto index = archive->locate(QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(index);
    EXPECT_EQ(archive->read(*index, qint64(1) << 30), big);
    EXPECT_EQ(archive->locate(QStringLiteral("XL/Workbook.XML")), archive->locate(QStringLiteral("xl/workbook.xml")));
    EXPECT_EQ(archive->locate(QStringLiteral("xl/WORKSHEETS/Sheet1.xml")), index);
    EXPECT_FALSE(archive->locate(QStringLiteral("xl/sharedStrings.xml")));
}

TEST(ZipArchive, RefusesBytesThatAreNoArchive)
{
    // An end-of-directory record without a comment is 22 bytes long, so losing 10 bytes cuts into
    // it while the entry itself stays whole.
    QByteArray truncated = zipOf("<w/>");
    truncated.chop(10);
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("PK\x03\x04 not really"), QByteArray(5000, '\0'), truncated})
        EXPECT_FALSE(ZipArchive::open(bytes)) << bytes.left(16).toHex().toStdString();
}

// The limits are given as entry count, bytes per entry and bytes in total. Eleven entries fail
// against 10 and pass against 11, so the count limit itself is still allowed.
TEST(ZipArchive, RefusesMoreEntriesThanTheLimit)
{
    ZipEntries entries;
    for (int i = 0; i < 11; ++i)
        entries.append({QStringLiteral("e%1").arg(i), "x"});
    const QByteArray bytes = makeZip(entries);
    EXPECT_FALSE(ZipArchive::open(bytes, ZipLimits{10, 1 << 20, 1 << 30}));
    EXPECT_TRUE(ZipArchive::open(bytes, ZipLimits{11, 1 << 20, 1 << 30}));
}

// The end-of-directory record claims a million entries: refused before libzip sizes its directory by it.
TEST(ZipArchive, RefusesADirectoryThatClaimsAMillionEntries)
{
    QByteArray bytes = zipOf("<w/>");
    // Searched from the back, because the record stands at the end and the same bytes could occur
    // earlier in the data.
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    ASSERT_GE(end, 0);
    // Offsets 8 and 10 are the two 16-bit entry counts, for this disk and in total. Both become
    // 0xFFFF, the largest value the fields can hold, so they agree with each other.
    for (const int field : {8, 10}) {
        bytes[end + field] = char(0xFF);
        bytes[end + field + 1] = char(0xFF);
    }
    EXPECT_FALSE(ZipArchive::open(bytes));
}

// The entry limit acts on reading, not on opening: with 4999 allowed, the archive with a 5000-byte
// entry still opens and only the read comes back empty. With exactly 5000 allowed it gives the
// content.
TEST(ZipArchive, ReadsNoEntryLargerThanTheEntryLimit)
{
    const QByteArray content(5000, 'a');
    const auto archive = ZipArchive::open(zipOf(content), ZipLimits{10, 4999, 1 << 30});
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read(0, qint64(1) << 30));
    const auto roomy = ZipArchive::open(zipOf(content), ZipLimits{10, 5000, 1 << 30});
    ASSERT_TRUE(roomy);
    EXPECT_EQ(roomy->read(0, qint64(1) << 30), content);
}

// A bomb whose headers understate its size: inflating stops at the declared size, it never runs on.
TEST(ZipArchive, StopsInflatingAtTheDeclaredSize)
{
    QByteArray bytes = zipOf(QByteArray(3'000'000, ' '));
    // The local header and the directory record are both patched, so no mismatch between them can
    // explain the refusal. The read must yield nothing at all rather than the first 1000 bytes.
    patchDeclaredSize(bytes, QStringLiteral("part.xml"), 1000);
    const auto archive = ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read(0, qint64(1) << 30));
}

TEST(ZipArchive, RefusesArchivesDeclaringMoreThanTheTotalLimit)
{
    QByteArray bytes =
        makeZip({{QStringLiteral("a"), QByteArray(600, 'a')}, {QStringLiteral("b"), QByteArray(600, 'b')}});
    // The two entries declare 600 + 600 = 1200 bytes. Each fits the entry limit of 1000, so only
    // the total decides: 1000 refuses, 1200 is just enough.
    EXPECT_FALSE(ZipArchive::open(bytes, ZipLimits{10, 1000, 1000}));
    EXPECT_TRUE(ZipArchive::open(bytes, ZipLimits{10, 1000, 1200}));
    // Headers that overstate a size count against the total as they stand.
    patchDeclaredSize(bytes, QStringLiteral("a"), 0xFFFF'0000u);
    EXPECT_FALSE(ZipArchive::open(bytes, ZipLimits{10, 1000, 1200}));
}

TEST(ZipArchive, ReportsDamagedDataAsUnreadable)
{
    const QByteArray content(100'000, 'z');
    QByteArray bytes = zipOf(content);
    // The first occurrence of the name is in the local header, and the 8 steps over its length to
    // what follows.
    const qsizetype data = bytes.indexOf("part.xml") + 8;
    // XOR with a nonzero value changes each of the 50 bytes for certain. The headers and the
    // directory stay intact, so the archive opens and the damage shows only when the entry is
    // read.
    for (qsizetype i = data + 10; i < data + 60; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    const auto archive = ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read(0, qint64(1) << 30));
}
