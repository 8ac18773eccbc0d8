/*
 * Moves a document between a file and the running application, with a DocumentModel as the stop in
 * between. An open reads into a separate model, and only a complete read goes on to the install,
 * the zoom fit, the page rebuild and the first undo state, in that order. A save gathers the
 * application state into a model and hands it to the writer. Both end by setting the z-index
 * counter from the objects, and both go through the singletons, so they act on the one open
 * document.
 */
#include "app/document/DocumentFiles.h"

#include "app/document/DocumentModel.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "platform/MessageDialog.h"

#include <QDir>

#include <algorithm>

namespace Rad::Iviru::XCanvas::DocumentFiles {

using Util::XSingleton;

QString OpenErrorMessage()
{
    // The scrapbook flag is tested first and wins if both flags are set; with neither, the label
    // wording is used.
    const XSingleton& app = XSingleton::Instance();
    if (app.SCRAPBOOKAPP)
        return QStringLiteral("An error has occured while opening this scrapbook. If the scrapbook is downloaded "
                              "from our cloud gallery, you can re-download it by right clicking (or tap-and-hold) "
                              "on the scrapbook in the gallery.");
    if (app.POSTERAPP)
        return QStringLiteral("An error has occured while opening this poster. If the poster is downloaded from "
                              "our cloud gallery, you can re-download it by right clicking (or tap-and-hold) on "
                              "the poster in the gallery.");
    return QStringLiteral("An error has occured while opening this label.");
}

QString OpenErrorText(const QString& path, const QString& reason)
{
    // The full stop is added here, so a reason comes without one: "cut off at byte 812" ends the
    // text as ": cut off at byte 812." With an empty reason the text ends at the quote after the
    // path.
    QString text = OpenErrorMessage() + QStringLiteral("\n\n\"") + QDir::toNativeSeparators(path) + QLatin1Char('"');
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason + QLatin1Char('.');
    return text;
}

DocumentReader::ReadOptions DefaultReadOptions()
{
    DocumentReader::ReadOptions options;
    // The picture folder depends on the scrapbook flag alone; the other options keep their
    // defaults.
    options.pictures.folder = DocumentPictures::PackagedPictureFolder(XSingleton::Instance().SCRAPBOOKAPP);
    return options;
}

bool OpenLabelXML(const platform::StorageFile& file, DocumentHost& host)
{
    return OpenLabelXML(file, host, DefaultReadOptions());
}

bool OpenLabelXML(const platform::StorageFile& file, DocumentHost& host, const DocumentReader::ReadOptions& options)
{
    XSingleton& app = XSingleton::Instance();
    // Seeded with the designer's present state, so a value the file lacks keeps its current
    // setting.
    DocumentModel model = DocumentModel::ForReading(host.GetInternals());
    bool read = false;
    QString reason;
    try {
        DocumentReader::LoadFile(file.Path(), model, options);
        read = true;
    } catch (const std::exception& e) {
        // The open document is untouched; the message says which file and why.
        reason = QString::fromUtf8(e.what());
    }
    // Runs before the success check so that both outcomes pass through it, and before either
    // dialog is shown.
    app.ResetToSystemProvider();
    if (!read) {
        platform::MessageDialog dialog(OpenErrorText(file.Path(), reason), QStringLiteral("Error"));
        dialog.Commands.append({QStringLiteral("OK"), 0});
        dialog.ShowAsync();
        return false;
    }

    host.ClearAllSelection();
    host.ClearUndoRedo();
    // Must come before the zoom is computed, because the fit functions measure the label held in
    // the application state.
    DesignerInternals internals = model.InstallIntoApplicationState();
    // The view fits the new label, whatever zoom the file was saved at.
    internals.zoomfactor = 1.0;
    const double fitWidth = host.ComputeFitWidthZommFactor();
    // A label with Height above 5 is fitted by width alone and may run past the bottom of the
    // view; others take the smaller zoom so that both sides fit. With fits of 1.4 by width and 0.9
    // by height, Height 6 gives 1.4 and Height 2 gives 0.9.
    internals.zoomfactor =
        app.LabelVO && app.LabelVO->Height > 5 ? fitWidth : std::min(fitWidth, host.ComputeFitHeightZommFactor());
    host.SetInternals(internals);
    host.RebuildPageAfterOpen();
    host.SaveStateForUndo();
    XCanvasSingleton& canvas = XCanvasSingleton::Instance();
    // Replaces the counter that the install took from the document with the highest z-index really
    // present among the objects.
    canvas.CurrentZIndex = DocumentWriter::GetHighestZIndexInLabel(*canvas.XShapeList);
    if (!model.Notices.isEmpty()) {
        platform::MessageDialog notice(model.Notices.join(QLatin1Char('\n')), QStringLiteral("Warning"));
        notice.Commands.append({QStringLiteral("OK"), 0});
        notice.ShowAsync();
    }
    return true;
}

std::optional<QString> SaveLabelXMLFile(const platform::StorageFile& file, const DocumentHost& host,
                                        DocumentWriter::WriteReport* report)
{
    const XSingleton& app = XSingleton::Instance();
    const DocumentModel model = DocumentModel::FromApplicationState(host.GetInternals());
    DocumentWriter::WriteOptions options;
    options.posterSaveMode = app.POSTERAPPSEPCIALSAVEMODE;
    std::optional<QString> error = DocumentWriter::SaveLabelXMLFile(file.Path(), model, options, report);
    // The model's list holds the page's own objects, so the z-indexes read here are those the page
    // now has. After a failed save the counter is left alone.
    if (!error)
        XCanvasSingleton::Instance().CurrentZIndex = DocumentWriter::GetHighestZIndexInLabel(model.ShapeList);
    return error;
}

} // namespace Rad::Iviru::XCanvas::DocumentFiles
