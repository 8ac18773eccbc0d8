// The document reader over any bytes: a file either reads into a fresh model or is refused with
// DocumentReadError; nothing else may escape, crash, hang or exhaust memory.

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentModel.h"
#include "app/document/DocumentReader.h"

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

    DocumentModel model = DocumentModel::ForReading(DesignerInternals{});
    try {
        DocumentReader::LoadDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), model,
                                     DocumentFiles::DefaultReadOptions());
    } catch (const DocumentReadError&) {
    }
    return 0;
}
