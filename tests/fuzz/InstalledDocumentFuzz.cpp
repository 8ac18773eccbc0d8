// A document after reading, as the designer uses it: installed as the open document, its objects drawn on
// a label, then a few labels of its preview and print sheets built (counters, fields, workbook rows and
// contacts stepping from label to label) and drawn. Whatever the file holds, nothing may crash, hang or
// exhaust memory. Inputs that start "#grow" are recipes of large documents (DocumentRecipe.h).

#include "DocumentRecipe.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentModel.h"
#include "app/document/DocumentReader.h"
#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "platform/MessageDialog.h"
#include "platform/ui/RenderTarget.h"
#include "printing/LabelSheets.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;

namespace {

// Every message is answered with its first command.
class FirstCommand : public platform::MessageDialog::Presenter {
public:
    int Present(const platform::MessageDialog&) override { return 0; }
};

// A few labels from the first position, one copy.
class FewLabels : public NumberBoxes {
public:
    bool Exist() const override { return true; }
    QString StartText() const override { return QStringLiteral("1"); }
    QString LabelText() const override { return QStringLiteral("3"); }
    QString CopyText() const override { return QStringLiteral("1"); }
    void Write(const std::optional<QString>&, const std::optional<QString>&, const std::optional<QString>&) override {}
};

void draw(const platform::ui::UIElement& element)
{
    // A low resolution: the drawing code runs in full, the pixels stay few.
    (void)platform::ui::RenderToImage(element, 8.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_installed_document";
    static char* argv[] = {name, nullptr};
    static QTemporaryDir* dataFolder = [] {
        auto* folder = new QTemporaryDir();
        qputenv("TAGWRIGHT_DATA_DIR", folder->path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return folder;
    }();
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    static FirstCommand* answers = [] {
        auto* presenter = new FirstCommand();
        platform::MessageDialog::SetPresenter(presenter);
        return presenter;
    }();
    (void)dataFolder;
    (void)application;
    (void)answers;

    XSingleton& state = XSingleton::Instance();
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    DocumentModel model = DocumentModel::ForReading(DesignerInternals{});
    try {
        const bool grown = Fuzzing::IsRecipe(data, size);
        DocumentReader::LoadDocument(grown ? Fuzzing::GrowDocument(data, size)
                                           : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                     model, Fuzzing::ReadOptionsFor(grown));
    } catch (const DocumentReadError&) {
        return 0;
    }
    (void)model.InstallIntoApplicationState();

    for (const std::shared_ptr<XShape>& shape : *canvasState.XShapeList) {
        if (const auto element = shape->GetCloneElement())
            draw(*element);
    }

    FewLabels boxes;
    LabelSheets sheets;
    sheets.ShapeList = canvasState.XShapeList;
    sheets.Boxes = &boxes;
    sheets.counts.startLabelSpecifiedByUser = 1;
    sheets.NumLabelTextChanged(boxes.LabelText());
    if (!sheets.canvasPages.isEmpty())
        draw(*sheets.canvasPages.front());
    if (!sheets.previewSheets.isEmpty() && sheets.previewSheets.front().canvas)
        draw(*sheets.previewSheets.front().canvas);

    // The next input starts from an empty document.
    canvasState.XShapeList->clear();
    state.PeopleList.clear();
    return 0;
}
