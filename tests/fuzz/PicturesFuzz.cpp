// Pictures a document embeds (Base64 text) and pictures the user picks (a file): an embedded one keeps a
// stream over exactly its bytes, decoded within the limits or not; a picked one decodes or is refused; nothing escapes,
// crashes or exhausts memory, and the decoding budget is never overdrawn.

#include "FuzzInput.h"

#include "app/document/DocumentPictures.h"
#include "designer/PictureFiles.h"

#include <QByteArray>
#include <QGuiApplication>

using namespace Rad::Iviru::XCanvas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Embedded: through a read's options with a small budget, so that refusals by the budget happen too.
    DocumentPictures::PictureOptions options;
    options.decodeBudgetBytes = 64 * 64 * 4;
    *options.budget = DocumentPictures::DecodeBudget{options.decodeBudgetBytes, 0};
    const Rad::Iviru::Value::BitmapAndStreamVO embedded =
        DocumentPictures::LoadImage(QString::fromLatin1(bytes.toBase64()), options, QStringLiteral("fuzzed"));
    Fuzzing::Require(options.budget->bytesLeft >= 0, "the budget is never overdrawn");
    Fuzzing::Require(options.leftOut->size() == options.budget->refused, "every refusal is named");
    if (embedded.bitmapImage)
        Fuzzing::Require(!embedded.bitmapImage->isNull(), "a kept picture has pixels");
    // Decoded or not, the bytes stay for the next save.
    if (!bytes.isEmpty())
        Fuzzing::Require(embedded.irstream && embedded.irstream->size() == bytes.size(),
                         "the stream holds the picture's bytes");

    // Picked from a file.
    QString why;
    const std::optional<LoadedPicture> picked = LoadPicture(Fuzzing::AsFile(data, size, QStringLiteral(".png")), &why);
    Fuzzing::Require(picked.has_value() == why.isEmpty(), "a refused picture says why, a kept one does not");
    if (picked) {
        Fuzzing::Require(picked->bitmap && !picked->bitmap->isNull(), "a kept picture has pixels");
        Fuzzing::Require(picked->stream && picked->stream->size() == bytes.size(), "the stream holds the file's bytes");
    }
    return 0;
}
