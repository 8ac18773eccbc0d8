// Which packaged clip-art file a stored picture name leads to: only a category folder of the package and a
// plain file name in it.
#include "designer/ClipArtFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("png");
}

TEST(ClipArtFiles, OnlyPlainNamesInPackagedCategoriesResolve)
{
    QTemporaryDir dir;
    const QString assets = dir.path();
    const QString root = ClipArtFiles::Root(assets, false);
    ASSERT_TRUE(QDir().mkpath(root + "/objects"));
    ASSERT_TRUE(QDir().mkpath(root + "/animals"));
    ASSERT_TRUE(QDir().mkpath(assets + "/private"));
    touch(root + "/objects/Star.png");
    touch(root + "/animals/Cat.png");
    touch(assets + "/private/secret.png");
    ASSERT_TRUE(QFile::link(assets + "/private/secret.png", root + "/objects/link.png"));

    struct Case {
        const char* stored;
        const char* expected; // relative to root, or "" for no file
    } cases[] = {
        {"C:\\Program Files\\App\\clipart\\objects\\Star.png", "objects/Star.png"}, // whatever the stored prefix
        {"clipart/animals/Cat.png", "animals/Cat.png"},
        {"mixed\\animals/Cat.png", "animals/Cat.png"},
        {"objects\\Missing.png", ""},
        {"private\\secret.png", ""}, // not a clip-art category
        {"objects\\..\\..\\private\\secret.png", ""},
        {"objects\\..", ""},
        {"..\\Star.png", ""},
        {"Star.png", ""}, // no category
        {"objects\\", ""},
        {"", ""},
        {"objects\\link.png", ""}, // a link leading out of the clip-art root
    };
    for (const Case& c : cases) {
        const QString expected = *c.expected ? root + "/" + QString::fromLatin1(c.expected) : QString();
        EXPECT_EQ(ClipArtFiles::Resolve(root, QString::fromLatin1(c.stored)), expected) << c.stored;
    }
    const QString withNul = QStringLiteral("objects\\Star.png") + QChar(0);
    EXPECT_TRUE(ClipArtFiles::Resolve(root, withNul).isEmpty());
}

TEST(ClipArtFiles, DefaultPicturePerKindIsPackaged)
{
    EXPECT_TRUE(ClipArtFiles::DefaultPicture("/a", false).endsWith("/a/clipart/objects/Default.png"));
    EXPECT_TRUE(ClipArtFiles::DefaultPicture("/a", true).endsWith("/a/sbClipArt/embellishments/Default.png"));
    EXPECT_TRUE(QFile::exists(ClipArtFiles::DefaultPicture(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/assets"), false)));
}

} // namespace
