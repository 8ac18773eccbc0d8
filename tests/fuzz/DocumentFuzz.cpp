// The document reader over any bytes: a file either reads into a fresh model or is refused with
// DocumentReadError; nothing else may escape, crash, hang or exhaust memory. What reads is written as a save
// writes it and must read back under the same limits, with all its objects. Inputs that start "#grow" are
// recipes of large documents (DocumentRecipe.h).

#include "DocumentRecipe.h"
#include "FuzzInput.h"

#include "app/document/DocumentModel.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

using namespace Rad::Iviru::XCanvas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Objects read from a document build fonts and pictures, which need a GUI application.
    static int argc = 1;
    static char name[] = "fuzz_document";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    const bool grown = Fuzzing::IsRecipe(data, size);
    const QByteArray document =
        grown ? Fuzzing::GrowDocument(data, size) : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const DocumentReader::ReadOptions options = Fuzzing::ReadOptionsFor(grown);
    DocumentModel model = DocumentModel::ForReading(DesignerInternals{});
    try {
        DocumentReader::LoadDocument(document, model, options);
    } catch (const DocumentReadError&) {
        return 0;
    }

    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    Fuzzing::Require(DocumentWriter::WriteDocument(buffer, model), "an opened document can be written");
    DocumentModel again = DocumentModel::ForReading(DesignerInternals{});
    try {
        DocumentReader::LoadDocument(written, again, options);
    } catch (const DocumentReadError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fuzzing::Require(false, "an opened document reads back after it is saved");
    }
    Fuzzing::Require(again.ShapeList.size() == model.ShapeList.size(), "every object survives the save");
    return 0;
}
