/*
 * Checks the arguments, lets the callback fill the page and then saves it, stopping at the first
 * failure.
 */
#include "LabelMaker.h"

#include "support/DesignerDocuments.h"

#include <QApplication>

#include <cstdio>

namespace testsupport {

int RunLabelMaker(int argc, char** argv, const char* usage, int argumentCount, const FillLabel& fill)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    // The output file is not counted in argumentCount: 0 still requires exactly one argument.
    if (arguments.size() != argumentCount + 1) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    FakeMessageDialogs dialogs;
    FakePickers pickers;
    Rad::Iviru::XCanvas::LabelPage page;
    page.resize(1280, 800);
    if (!fill(page, arguments.mid(1)))
        return 1;
    if (!SaveDocumentAs(page, arguments.front(), pickers, dialogs)) {
        std::fprintf(stderr, "%s: the document was not saved\n", qUtf8Printable(QApplication::applicationName()));
        return 1;
    }
    return 0;
}

} // namespace testsupport
