// The designer's document files: the Open and Save commands, the gallery openings, the autosave with its
// recovery, the openings handed over by the desktop, and the export of the packaged pictures.
#include "designer/LabelPage.h"

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentHost.h"
#include "app/document/DocumentModel.h"
#include "app/document/DocumentPictures.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XShape.h"
#include "designer/DesignerView.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/FolderCopy.h"
#include "platform/KnownFolders.h"
#include "platform/Pickers.h"
#include "platform/Window.h"
#include "templates/LabelDataSource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// Texts fills this by position. Since the fields are all strings, a field moved or inserted here
// without the same change in the three initializers compiles and shows the wrong text.
struct KindTexts {
    QString extension;
    QString description;
    QString suggestedName;
    QString saveSuccess;
    QString openWarning;
    QString browseWarning;
    QString autosave;
    QString activateTitle;
    // ActivateOpen builds its question from this text, the quoted file name and activateSecond, so
    // the space at the end here and at the start of the other are part of the sentence.
    QString activateFirst;
    QString activateSecond;
    // %1 receives the path and %2 the error text.
    QString saveFailure;
};

// The flags are read on each call, with scrapbook tested before poster and label as the default.
// The tables are static, so the returned reference stays valid.
const KindTexts& Texts()
{
    static const KindTexts scrapbook{
        QStringLiteral(".sbk"),
        QStringLiteral("Scrapbook Document"),
        QStringLiteral("Scrapbook"),
        QStringLiteral("Scrapbook file has been saved successfully."),
        QStringLiteral("One or more objects in the current scrapbook is using an imported font that is no longer "
                       "available. This scrapbook may not render as it was originally designed."),
        QStringLiteral("One or more objects in the current scrapbook are using an imported font that is no longer "
                       "available. This scrapbook page may not render as it was originally designed."),
        QStringLiteral("CurrentScrapbook.sbk"),
        QStringLiteral("Open Scrapbook"),
        QStringLiteral("A Scrapbook file "),
        QStringLiteral(" has been launched. Do you want this app to Open it?"),
        QStringLiteral("The scrapbook could not be saved as \"%1\": %2"),
    };
    static const KindTexts poster{
        QStringLiteral(".pml"),
        QStringLiteral("Poster Document"),
        QStringLiteral("Poster"),
        QStringLiteral("Poster file has been saved successfully."),
        QStringLiteral("One or more objects in the current poster is using an imported font that is no longer "
                       "available. This poster may not render as it was originally designed."),
        QStringLiteral("One or more objects in the current poster are using an imported font that is no longer "
                       "available. This poster may not render as it was originally designed."),
        QStringLiteral("CurrentPoster.pml"),
        QStringLiteral("Open Poster"),
        QStringLiteral("A Poster file "),
        QStringLiteral(" has been launched. Do you want this app to Open it?"),
        QStringLiteral("The poster could not be saved as \"%1\": %2"),
    };
    static const KindTexts label{
        QStringLiteral(".labelxml"),
        QStringLiteral("Tagwright Document"),
        QStringLiteral("Label"),
        QStringLiteral("Label file has been saved successfully."),
        QStringLiteral("One or more objects in the current label is using an imported font that is no longer "
                       "available. This label may not render as it was originally designed."),
        QStringLiteral("One or more objects in the current label are using an imported font that is no longer "
                       "available. This label may not render as it was originally designed."),
        QStringLiteral("CurrentLabel.labelxml"),
        QStringLiteral("Open Label"),
        QStringLiteral("A Label file "),
        QStringLiteral(" has been launched. Do you want Tagwright to Open it?"),
        QStringLiteral("The label could not be saved as \"%1\": %2"),
    };
    const XSingleton& state = XSingleton::Instance();
    if (state.SCRAPBOOKAPP)
        return scrapbook;
    if (state.POSTERAPP)
        return poster;
    return label;
}

// More than a title: SetDocumentName compares the name with this text to decide that the document
// starts out unsaved.
const QString RecoveredFile = QStringLiteral("Recovered File");
// Stands for a document without a file. The window title, the save question and the recovery
// question test for it and show other words instead.
const QString Untitled = QStringLiteral("<Untitled>");

const QString DialogFolderKey = QStringLiteral("DocumentDialogFolder");

void ShowMessage(const QString& content, const QString& title, const QString& command)
{
    platform::MessageDialog dialog(content, title);
    dialog.Commands.append(platform::UICommand{command, 0});
    dialog.ShowAsync();
}

// Beside the autosave: the digest of the document it belongs to and whether that document held changes that
// no document file has. A note whose document was never completely written is not trusted.
QString OriginPath(const QString& autosavePath)
{
    // Appended to the full name, not put in place of its extension: CurrentLabel.labelxml gets
    // CurrentLabel.labelxml.origin.
    return autosavePath + QStringLiteral(".origin");
}

// Gives the SHA-256 as hex text, or an empty array when the file cannot be read. NotesUnsavedWork
// rejects an empty digest, so an unreadable file does not match a note without one.
QByteArray DigestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

// The second line of the note is compared with this byte for byte, so changing the word makes
// notes already on disk count as saved.
const QByteArray UnsavedNote = QByteArrayLiteral("unsaved");
const QByteArray SavedNote = QByteArrayLiteral("saved");

// True only for a note that says unsaved and whose digest fits the autosave as it is now. A
// missing, oversized, short or outdated note gives false, and then nothing is offered for
// recovery.
bool NotesUnsavedWork(const QString& autosavePath)
{
    QFile origin(OriginPath(autosavePath));
    // The size is tested before reading, so an outsized file is not loaded into memory. A missing
    // file has size 0 and fails at the open.
    if (origin.size() > 64 * 1024 || !origin.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = origin.readAll().split('\n');
    // The note's text, a digest and a word with a line break after each, splits into three parts,
    // the last one empty. The digest comparison stands last, so the autosave is hashed only when
    // the note says unsaved.
    return lines.size() >= 2 && !lines.at(0).isEmpty() && lines.at(1) == UnsavedNote
           && lines.at(0) == DigestOf(autosavePath);
}

// The tool and view fields that the page and a document's "Internals" share by name.
template <class From, class To> void CopyViewFields(const From& from, To& to)
{
    // Used in both directions between LabelPage and DesignerInternals, so a field added here has
    // to exist under the same name in both. The two modes and the z counter are handled apart by
    // the callers.
    to.rulerWidth = from.rulerWidth;
    to.rulerHeight = from.rulerHeight;
    to.rulerdivisions = from.rulerdivisions;
    to.currentStrokeColor = from.currentStrokeColor;
    to.currentStrokeStyle = from.currentStrokeStyle;
    to.currentFillStyle = from.currentFillStyle;
    to.currentStartColor = from.currentStartColor;
    to.currentEndColor = from.currentEndColor;
    to.currentGradientDirection = from.currentGradientDirection;
    to.currentGradientRatio = from.currentGradientRatio;
    to.currentFillColor = from.currentFillColor;
    to.currentStrokeThickness = from.currentStrokeThickness;
    to.currentShapeWidth = from.currentShapeWidth;
    to.currentShapeHeight = from.currentShapeHeight;
    to.zoomfactor = from.zoomfactor;
    to.canvasMarginsX = from.canvasMarginsX;
    to.canvasMarginsY = from.canvasMarginsY;
    to.canvasBorderThickness = from.canvasBorderThickness;
}

// The designer page as the document reader and writer see it.
class PageDocumentHost : public DocumentHost {
public:
    // Holds a plain reference to the page. The page owns this host through m_documentHost, so the
    // host does not outlive it.
    explicit PageDocumentHost(LabelPage& page) : m_page(page) {}

    DesignerInternals GetInternals() const override
    {
        DesignerInternals s;
        CopyViewFields(m_page, s);
        // The modes cross between two separate enums by number, so both have to give their values
        // the same order.
        s.editMode = static_cast<DesignerInternals::EditMode>(static_cast<int>(m_page.editMode));
        s.objectMode = static_cast<DesignerInternals::ObjectMode>(static_cast<int>(m_page.objectMode));
        // The counter lives in the canvas singleton, not in the page, which is why CopyViewFields
        // does not cover it.
        s.CurrentZIndex = XCanvasSingleton::Instance().CurrentZIndex;
        return s;
    }

    // The counterpart of GetInternals for the page's own fields. CurrentZIndex is not taken from
    // the argument here.
    void SetInternals(const DesignerInternals& s) override
    {
        CopyViewFields(s, m_page);
        m_page.editMode = static_cast<LabelPage::EditMode>(static_cast<int>(s.editMode));
        m_page.objectMode = static_cast<LabelPage::ObjectMode>(static_cast<int>(s.objectMode));
    }

    void ClearAllSelection() override { m_page.ClearAllSelection(); }
    void ClearUndoRedo() override { m_page.ClearUndoRedo(); }
    double ComputeFitWidthZommFactor() override { return m_page.ComputeFitWidthZommFactor(); }
    double ComputeFitHeightZommFactor() override { return m_page.ComputeFitHeightZommFactor(); }

    // The zoom just read goes to the shared pointer first. The page is then set up before its
    // objects are built, and the selection is rebuilt after the objects it refers to.
    void RebuildPageAfterOpen() override
    {
        XShape::DesignerPointer.zoomfactor = m_page.zoomfactor;
        m_page.InitPage();
        m_page.ReconstructCanvasFromShapeList();
        m_page.ReconstructCanvasSelection();
        m_page.RedrawRulerHorz(false);
        m_page.RedrawRulerVert(false);
        m_page.windowBounds = QRect(QPoint(0, 0), m_page.size());
    }
    void SaveStateForUndo() override { m_page.SaveStateForUndo(); }

private:
    LabelPage& m_page;
};

// "name.png" taken: "name (2).png", then "name (3).png" …
QString UniqueName(const QString& name, const QDir& target)
{
    if (!QFileInfo::exists(target.filePath(name)))
        return name;
    const QFileInfo info(name);
    // The split is at the last dot: "a.b.png" becomes "a.b (2).png", and a name without a suffix
    // becomes "name (2)".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The name is found, not reserved. A caller placing several files has to copy each before
    // asking for the next name, or two would get the same one.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(target.filePath(candidate)))
            return candidate;
    }
}

} // namespace

// Call this last, when the document is in place or on disk. It settles the unsaved mark and stops
// the autosave wait that earlier steps may have started; anything noted as a change afterwards
// marks the document unsaved again.
void LabelPage::SetDocumentName(const QString& name)
{
    XSingleton::Instance().CurrentFileName = name;
    // A recovered document is in no document file yet, so it counts as unsaved from the start.
    // With any other name the mark is lowered.
    m_unsaved = name == RecoveredFile;
    updateDocumentTitle();
    MarkBarcodesOffTheLabel();
    // Opened, saved or recovered: its file holds it, so no autosave is due until the next edit (the opening
    // itself records an undo state).
    if (AutosaveTimer)
        AutosaveTimer->stop();
}

// The window shows the document's name once it has one, and an asterisk while it has unsaved changes.
void LabelPage::updateDocumentTitle()
{
    QWidget* shownIn = window();
    if (!shownIn)
        return;
    const QString name = XSingleton::Instance().CurrentFileName;
    // A path is cut down to its file name; the placeholder for an unnamed document becomes empty.
    const QString shown = name == Untitled ? QString() : QFileInfo(name).fileName();
    // A document without a name is "Untitled" once it has changes (the desktop adds the program's name to any
    // other title).
    const QString mark = m_unsaved ? QStringLiteral("*") : QString();
    const QString named = shown.isEmpty() && m_unsaved ? QStringLiteral("Untitled") : shown;
    // For a changed document at /docs/Gift.labelxml the title starts with "Gift.labelxml*". An
    // unnamed one starts with "Untitled*" once changed and shows the program's name alone before
    // that.
    shownIn->setWindowTitle(named.isEmpty() ? QStringLiteral("Tagwright")
                                            : named + mark + QStringLiteral(" — Tagwright"));
}

int LabelPage::MarkBarcodesOffTheLabel()
{
    return ShapeList ? m_offLabelMarks.Update(*ShapeList, mainCanvas) : 0;
}

// The title is rewritten only on the step from saved to unsaved, while the barcode marks are
// refreshed at each call because the objects may have moved.
void LabelPage::NoteDocumentChanged()
{
    MarkBarcodesOffTheLabel();
    const bool wasUnsaved = m_unsaved;
    m_unsaved = true;
    if (!wasUnsaved)
        updateDocumentTitle();
    // Starting a running timer begins its wait anew, so the autosave falls due AutosaveDelayMs
    // after the last change rather than after the first.
    if (AutosaveTimer)
        AutosaveTimer->start();
}

// Needs InitializeDocumentCommands to have run, since it uses AutosaveTimer without a test. It
// lowers the unsaved mark that setting up the page may have raised.
void LabelPage::documentStarts()
{
    MarkBarcodesOffTheLabel();
    m_unsaved = false;
    AutosaveTimer->stop();
    updateDocumentTitle();
    if (auto* shownIn = qobject_cast<platform::Window*>(window())) {
        // The guard is stored in the window and can outlive the page. The QPointer turns null when
        // the page is destroyed, and the window may then close without a question.
        QPointer<LabelPage> page(this);
        shownIn->CloseGuard = [page] { return !page || page->ConfirmClose(); };
    }
}

// False keeps the window open. After "Don't Save" the mark is lowered, so SaveBeforeClosing writes
// the saved note and the next start does not offer the discarded changes.
bool LabelPage::ConfirmClose()
{
    bool declined = false;
    if (!ConfirmUnsavedChanges(QStringLiteral("closing"), &declined))
        return false;
    // Given up on purpose: the autosave written as the window closes lays no claim on the next start.
    if (declined)
        m_unsaved = false;
    return true;
}

// True means the caller may go on: nothing was unsaved, the save succeeded, or the changes were
// given up. Only the last case sets declined, so the caller has to start it as false. The unsaved
// mark is left as it is when the changes are declined.
bool LabelPage::ConfirmUnsavedChanges(const QString& before, bool* declined)
{
    if (!m_unsaved)
        return true;
    const QString name = XSingleton::Instance().CurrentFileName;
    const QString shown = name == Untitled || name.isEmpty() ? QStringLiteral("the label") : QFileInfo(name).fileName();
    platform::MessageDialog ask(QStringLiteral("Do you want to save the changes to %1 before %2?").arg(shown, before),
                                QStringLiteral("Unsaved changes"));
    ask.Commands = {platform::UICommand{QStringLiteral("Save"), 0},
                    platform::UICommand{QStringLiteral("Don't Save"), 1},
                    platform::UICommand{QStringLiteral("Cancel"), 2}};
    // Both indexes are positions in the Commands list above and have to follow it if the buttons
    // are reordered.
    ask.DefaultCommandIndex = 0;
    ask.CancelCommandIndex = 2;
    DisplayingPopup = true;
    const platform::UICommand answer = ask.ShowAsync();
    DisplayingPopup = false;
    // The answer is recognised by its button text, so the labels above and these tests have to
    // stay the same.
    if (answer.Label == QLatin1String("Save")) {
        SaveClick();
        return !m_unsaved; // a cancelled or failed save goes no further
    }
    if (answer.Label == QLatin1String("Don't Save")) {
        if (declined)
            *declined = true;
        return true;
    }
    return false;
}

// Needs both an autosave file and a note that vouches for unsaved changes in it; the file alone is
// not enough.
bool LabelPage::AutosaveHoldsUnsavedWork() const
{
    const platform::StorageFile file = GetPackagedFileForLoading(AutosaveFileName());
    return !file.isNull() && NotesUnsavedWork(file.Path());
}

// Falls back to the documents folder when nothing was remembered or the remembered folder is gone,
// for example on a drive that is no longer connected.
QString LabelPage::DocumentDialogFolder() const
{
    const QString last = platform::ApplicationData::Current().LocalSettings().value(DialogFolderKey).toString();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : platform::KnownFolders::Documents();
}

// Stores the folder of the given file, not the file itself, and writes the settings out at once.
void LabelPage::rememberDialogFolder(const QString& path)
{
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    settings.setValue(DialogFolderKey, QFileInfo(path).absolutePath());
    settings.sync();
}

// Expects BottomBar and SaveButton to exist already, because the export button is placed directly
// after Save. The host, the timer and the cover made here are used by the open and save commands,
// so this has to run before them.
void LabelPage::InitializeDocumentCommands()
{
    m_documentHost = std::make_unique<PageDocumentHost>(*this);

    ExportButton = makeButton(QStringLiteral("ExportButton"), QStringLiteral("export"),
                              QStringLiteral("Export the packaged pictures into a folder"), false);
    if (auto* bar = qobject_cast<QHBoxLayout*>(BottomBar->layout()))
        bar->insertWidget(bar->indexOf(SaveButton) + 1, ExportButton);
    const XSingleton& state = XSingleton::Instance();
    // The button is built for each kind of document but shown just for scrapbooks and posters.
    ExportButton->setVisible(state.SCRAPBOOKAPP || state.POSTERAPP);
    connect(ExportButton, &QToolButton::clicked, this, [this] {
        ExportClick();
        Grid_PointerReleased_1();
    });
    // The bar's buttons take no keyboard focus; the keys reach the commands through shortcuts.
    for (const auto& [keys, handler] : {std::pair{QKeySequence(QKeySequence::Open), &LabelPage::OpenClick},
                                        std::pair{QKeySequence(QKeySequence::Save), &LabelPage::SaveClick}}) {
        // The init-capture copies the member pointer. A structured binding cannot be captured by
        // its plain name in C++17, and the loop variable is gone by the time the shortcut fires.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, handler = handler] {
            (this->*handler)();
            Grid_PointerReleased_1();
        });
    }

    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setObjectName(QStringLiteral("AutosaveTimer"));
    // One shot per wait: after an autosave the timer rests until NoteDocumentChanged starts it
    // again.
    AutosaveTimer->setSingleShot(true);
    AutosaveTimer->setInterval(AutosaveDelayMs);
    connect(AutosaveTimer, &QTimer::timeout, this, [this] {
        // Not while a gesture is under way, nor before the autosave of a terminated run has been reopened.
        if (currentPointerID != 0 || XSingleton::Instance().FailSafeOpen) {
            // The autosave is put off by another full wait, not dropped. Writing while
            // FailSafeOpen is set would replace the very file that is still to be recovered.
            AutosaveTimer->start();
            return;
        }
        // A failure is logged without interrupting the user, and the document stays marked as it
        // was.
        if (const std::optional<QString> error = SaveBeforeClosing())
            qWarning("tagwright: the document could not be autosaved: %s", qUtf8Printable(*error));
    });

    CoverUpPage = new QWidget(this);
    CoverUpPage->setObjectName(QStringLiteral("CoverUpPage"));
    CoverUpPage->setAttribute(Qt::WA_StyledBackground);
    CoverUpPage->setStyleSheet(QStringLiteral("#CoverUpPage { background: rgba(255, 255, 255, 160); }"));
    CoverUpPage->hide();
}

// Calls do not nest: a single "off" hides the cover however often it was turned on. OpenUnderCover
// called within another covered step therefore uncovers the page when it returns.
void LabelPage::TurnOnOffCoverUpPage(bool on)
{
    if (on) {
        // Geometry and stacking are set at each showing, since the page may have been resized or
        // have gained child widgets since the last one.
        CoverUpPage->setGeometry(rect());
        CoverUpPage->raise();
    }
    CoverUpPage->setVisible(on);
}

// ---- Opening ----

namespace {

// Reads the file into the page under the cover. The picture streams of the objects it replaces are let go
// only once the new document is in place: a failed open keeps the open document whole.
bool OpenUnderCover(LabelPage& page, DocumentHost& host, const platform::StorageFile& file, bool collapseView)
{
    page.TurnOnOffCoverUpPage(true);
    if (collapseView)
        page.mainScroller->setVisible(false);
    // The copy shares ownership of the old objects, so they are still there for the clean-up after
    // the load has exchanged the page's list.
    XShapeCollection previous = *page.ShapeList;
    bool opened = false;
    try {
        opened = DocumentFiles::OpenLabelXML(file, host);
    } catch (...) {
        // The cover and the hidden view are put right before the exception goes on, as the callers
        // do not know which of them was changed.
        page.mainScroller->setVisible(true);
        page.TurnOnOffCoverUpPage(false);
        throw;
    }
    if (opened)
        DocumentPictures::CleanUpTextureAndImageStreams(previous, *page.ClipboardList,
                                                        XSingleton::Instance().SCRAPBOOKAPP);
    page.mainScroller->setVisible(true);
    page.TurnOnOffCoverUpPage(false);
    // False without an exception means that nothing was opened; callers then leave the document's
    // name alone.
    return opened;
}

} // namespace

void LabelPage::OpenClick()
{
    SetHandClickAndResetPointerID();
    XSingleton& state = XSingleton::Instance();
    if (state.QRDelayUpdateBusy)
        return;
    const KindTexts& texts = Texts();
    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation = DocumentDialogFolder();
    picker.FileTypeFilter = {texts.extension};
    // The result is null when the picker was cancelled. The test below stops there, so no question
    // about unsaved changes appears.
    const platform::StorageFile file = picker.PickSingleFileAsync();
    // Unsaved changes are not given up without asking; a declined question keeps them marked unsaved until the
    // picked document has taken their place.
    if (!file.isNull() && ConfirmUnsavedChanges(QStringLiteral("opening ") + QFileInfo(file.Path()).fileName())) {
        // The folder is remembered as soon as the user has committed to the file, whether or not
        // it then opens.
        rememberDialogFolder(file.Path());
        // The undo history goes with the document it belongs to, and only when another one took its place.
        if (OpenUnderCover(*this, *m_documentHost, file, true))
            SetDocumentName(file.Path());
    }
    // Reached after a cancelled picker too, so the hand tool returns and the font check runs on
    // whatever document is then open.
    HandClick();
    if (GotUseFontsThatIsNotAvailable()) {
        platform::MessageDialog warning(texts.openWarning, QStringLiteral("Warning"));
        warning.Commands.append(platform::UICommand{QStringLiteral("Ok"), 0});
        WarningCommandInvokedHandler(warning.ShowAsync());
    }
}

// False is returned only after an exception, when the fallback page has taken the document's
// place. A null file counts as success and changes nothing. Unsaved changes are not asked about
// here.
bool LabelPage::BrowseOpen(const platform::StorageFile& file)
{
    if (file.isNull())
        return true;
    try {
        if (OpenUnderCover(*this, *m_documentHost, file, false))
            SetDocumentName(file.Path());
        if (GotUseFontsThatIsNotAvailable()) {
            platform::MessageDialog warning(Texts().browseWarning, QStringLiteral("Warning"));
            warning.Commands.append(platform::UICommand{QStringLiteral("Ok"), 0});
            WarningCommandInvokedHandler(warning.ShowAsync());
        }
        return true;
    } catch (const std::exception&) {
        OpenFailureFallback();
        return false;
    }
}

namespace {

// Shared by the cloud and asset openings. The document is named with the bare name given here, not
// with the path of the file that was read.
bool OpenNamed(LabelPage& page, DocumentHost& host, const platform::StorageFile& file, const QString& name)
{
    try {
        // Thrown so that a missing file takes the same way out as an unreadable one, through
        // OpenFailureFallback.
        if (file.isNull())
            throw std::runtime_error("no such document");
        if (OpenUnderCover(page, host, file, false))
            page.SetDocumentName(name);
        return true;
    } catch (const std::exception&) {
        page.OpenFailureFallback();
        return false;
    }
}

} // namespace

bool LabelPage::CloudOpen(const QString& fileName)
{
    return OpenNamed(*this, *m_documentHost, GetCloudFileForLoading(fileName), fileName);
}

bool LabelPage::AssetOpen(const QString& fileName)
{
    return OpenNamed(*this, *m_documentHost, GetAssetFileForLoading(fileName), fileName);
}

platform::StorageFile LabelPage::GetCloudFileForLoading(const QString& fileName) const
{
    // Maps the gallery's action to a folder below the local folder: "Fruit1CloudAction" reads from
    // "Fruit1Cloud". A new action also has to be added to cloudActions in OpenHandedOverDocument,
    // or it will not be treated as a gallery opening.
    static const QList<QPair<QString, QString>> folders{
        {QStringLiteral("Posters1CloudAction"), QStringLiteral("Posters1Cloud")},
        {QStringLiteral("Photo1CloudAction"), QStringLiteral("Photo1Cloud")},
        {QStringLiteral("ArtDrawings1CloudAction"), QStringLiteral("ArtDrawings1Cloud")},
        {QStringLiteral("Fruit1CloudAction"), QStringLiteral("Fruit1Cloud")},
        {QStringLiteral("Animal1CloudAction"), QStringLiteral("Animal1Cloud")},
        {QStringLiteral("Texture1CloudAction"), QStringLiteral("Texture1Cloud")},
        {QStringLiteral("Vintage1CloudAction"), QStringLiteral("Vintage1Cloud")},
    };
    const XSingleton& state = XSingleton::Instance();
    QString folder;
    for (const auto& [action, name] : folders) {
        if (state.GalleryAction == action) {
            folder = name;
            break;
        }
    }
    // The generic action takes its folder from the subcategory, or "TempCategory" when that is
    // empty. An unknown action leaves the folder empty and ends in a null file below.
    if (folder.isEmpty() && state.GalleryAction == QLatin1String("GenericCloudAction"))
        folder =
            state.GalleryActionSubCategory.isEmpty() ? QStringLiteral("TempCategory") : state.GalleryActionSubCategory;
    // Both names come from catalogue data: only plain names, and folders only directly in the local folder.
    if (folder.isEmpty() || !DocumentPictures::IsPlainFileName(folder) || !DocumentPictures::IsPlainFileName(fileName))
        return {};
    const QDir local(platform::ApplicationData::Current().LocalFolder());
    // Creates the folder if it is missing, so after a first call it exists even though the file
    // asked for may not.
    if (!local.mkpath(folder))
        return {};
    const QFileInfo file(QDir(local.filePath(folder)).filePath(fileName));
    return file.isFile() ? platform::StorageFile(file.absoluteFilePath()) : platform::StorageFile();
}

// Scrapbooks read from their own folder; labels and posters share the other. A name that is not
// plain or does not lead to a regular file gives a null file.
platform::StorageFile LabelPage::GetAssetFileForLoading(const QString& fileName) const
{
    if (!DocumentPictures::IsPlainFileName(fileName))
        return {};
    const QString folder =
        platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/Assets/")
        + (XSingleton::Instance().SCRAPBOOKAPP ? QStringLiteral("ScrapBook") : QStringLiteral("Posters"));
    const QFileInfo file(QDir(folder).filePath(fileName));
    return file.isFile() ? platform::StorageFile(file.absoluteFilePath()) : platform::StorageFile();
}

// Leaves the page usable after a failed open by laying it out anew from a fixed catalogue item. If
// that item is not found, the current layout stays, and InitAll runs either way.
void LabelPage::OpenFailureFallback()
{
    XSingleton& state = XSingleton::Instance();
    if (const auto item = Data::LabelDataSource::GetItem(QStringLiteral("119482 Business Card")))
        state.PageVO = item->PageVO();
    if (const auto item = Data::LabelDataSource::GetItem(QStringLiteral("119482 Business Card")))
        state.LabelVO = item->LabelVO();
    InitAll();
}

// Decides what the loaded page shows first, in this order: a new gallery document, a file named at
// start, a gallery opening, and last the autosave. If none applies, the page stays as it is.
void LabelPage::OpenHandedOverDocument()
{
    static const QStringList cloudActions{
        QStringLiteral("Posters1CloudAction"),     QStringLiteral("Photo1CloudAction"),
        QStringLiteral("ArtDrawings1CloudAction"), QStringLiteral("Fruit1CloudAction"),
        QStringLiteral("Animal1CloudAction"),      QStringLiteral("Texture1CloudAction"),
        QStringLiteral("Vintage1CloudAction"),     QStringLiteral("GenericCloudAction")};
    XSingleton& state = XSingleton::Instance();
    const QString action = state.GalleryAction;
    if (action == QLatin1String("CreateNewAction")) {
        CreateNewFromGallery();
        return;
    }
    // "CreateNewAction" has already returned above, so these are the actions that open an existing
    // document.
    const bool gallery = action == QLatin1String("OpenAction") || action == QLatin1String("BrowseAction")
                         || cloudActions.contains(action);
    // A file named at start is what the user asked for: it stays open, and unsaved work of the last run is
    // kept beside it and offered, never chosen in its place unasked.
    if (!gallery && m_fileHandedOverAtStart) {
        m_fileHandedOverAtStart = false;
        if (state.FailSafeOpen || AutosaveHoldsUnsavedWork())
            OfferRecoveryBesideHandedOverFile();
        // Until this is cleared, the autosave timer keeps putting itself off. Clearing it after
        // the offer lets autosaves be written again, now for the document that is open.
        state.FailSafeOpen = false;
        return;
    }
    // An autosave with changes no document file has is reopened after a normal start too, rather than being
    // overwritten by the next autosave unseen.
    if (!gallery && !state.FailSafeOpen && !AutosaveHoldsUnsavedWork())
        return;

    TurnOnOffCoverUpPage(true);
    if (gallery)
        mainScroller->setVisible(false);
    // The old objects' streams, the canvas resources and the background are dropped before the
    // opening, which starts from a fresh background. This differs from OpenClick, where the old
    // document is kept whole until the new one is in place.
    DocumentPictures::CleanUpTextureAndImageStreams(*ShapeList, *ClipboardList, state.SCRAPBOOKAPP);
    XCanvasSingleton::Instance().CleanUpResources();
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    if (action == QLatin1String("OpenAction"))
        AssetOpen(state.GalleryLabelFileName);
    else if (action == QLatin1String("BrowseAction"))
        BrowseOpen(state.GalleryLabelFile);
    else if (gallery)
        CloudOpen(state.GalleryLabelFileName);
    else
        SafeOpen(AutosaveFileName());
    // The autosave is reopened once per termination.
    state.FailSafeOpen = false;
    mainScroller->setVisible(true);
    TurnOnOffCoverUpPage(false);
}

// The autosave is copied to a file of its own before the question is asked. What the user answers
// then decides which document is open and whether the copy stays.
void LabelPage::OfferRecoveryBesideHandedOverFile()
{
    const platform::StorageFile autosave = GetPackagedFileForLoading(AutosaveFileName());
    if (autosave.isNull())
        return;
    const KindTexts& texts = Texts();
    // Kept first, so that nothing written while the question is open (an autosave, the end of the session)
    // can take its place.
    const QDir folder(DocumentDialogFolder());
    // For a label this gives "Recovered Label.labelxml", or "Recovered Label (2).labelxml" when
    // the first is taken.
    const QString keptPath =
        folder.filePath(UniqueName(QStringLiteral("Recovered ") + texts.suggestedName + texts.extension, folder));
    // QFile::copy does not overwrite and reports failure as false. The result chooses the wording
    // below, because without the copy a refusal gives the changes up.
    const bool kept = QFile::copy(autosave.Path(), keptPath);
    const QString name = XSingleton::Instance().CurrentFileName;
    const QString open = name.isEmpty() || name == Untitled
                             ? QStringLiteral("the new label")
                             : QLatin1Char('"') + QFileInfo(name).fileName() + QLatin1Char('"');
    const QString where = QDir::toNativeSeparators(keptPath);
    platform::MessageDialog ask(
        kept ? QStringLiteral("Tagwright ended last time with changes that were not saved. They are kept as \"%1\". "
                              "Do you want to open them now in place of %2?")
                   .arg(where, open)
             : QStringLiteral("Tagwright ended last time with changes that were not saved; they could not be kept "
                              "as \"%1\". Do you want to open them now in place of %2? If not, they are given up.")
                   .arg(where, open),
        RecoveredFile);
    ask.Commands = {platform::UICommand{QStringLiteral("Open Recovered"), 0},
                    platform::UICommand{kept ? QStringLiteral("Keep Both") : QStringLiteral("Give Up"), 1}};
    ask.DefaultCommandIndex = 0;
    // Dismissing the question counts as the second button, so the handed-over file stays open.
    ask.CancelCommandIndex = 1;
    DisplayingPopup = true;
    const platform::UICommand answer = ask.ShowAsync();
    DisplayingPopup = false;
    // With "Keep Both" the copy remains in the dialog folder for the user to open later.
    if (answer.Label != QLatin1String("Open Recovered"))
        return;
    // The handed-over file has no changes yet: nothing of it is lost. The autosave holds the recovery from
    // here on, so the copy made above is not needed.
    XCanvasSingleton::Instance().CleanUpResources();
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    // The copy is removed only when SafeOpen returned true. If the opening threw, it stays as the
    // user's way back to the changes.
    if (SafeOpen(AutosaveFileName()) && kept)
        QFile::remove(keptPath);
}

// Order matters towards the end: the page is laid out, the old history is cleared, the blank page
// is recorded as the first state, and only then is the name set, which lowers the unsaved mark.
// With that single state there is nothing to undo yet.
void LabelPage::CreateNewFromGallery()
{
    XSingleton& state = XSingleton::Instance();
    TurnOnOffCoverUpPage(true);
    mainScroller->setVisible(false);
    DocumentPictures::CleanUpTextureAndImageStreams(*ShapeList, *ClipboardList, state.SCRAPBOOKAPP);
    XCanvasSingleton::Instance().CleanUpResources();
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    // A poster or scrapbook page is one sheet of the paper the gallery is set to.
    const bool a4 = GalleryPaperIsA4 && GalleryPaperIsA4();
    state.Units = a4 ? QStringLiteral("Centimeters") : QStringLiteral("Inches");
    if (const auto item =
            Data::LabelDataSource::GetItem(a4 ? QStringLiteral("A4 Size") : QStringLiteral("Letter Size"))) {
        // Copies: the layout is the new document's, not the catalogue's.
        state.PageVO = item->PageVO()->Clone();
        state.LabelVO = item->LabelVO()->Clone();
        // Set on the clone made just above, so the catalogue item keeps its own layout.
        state.LabelVO->Layout = state.GalleryLayout;
    }
    InitAll();
    ClearUndoRedo();
    SaveStateForUndo();
    SetDocumentName(Untitled);
    mainScroller->setVisible(true);
    TurnOnOffCoverUpPage(false);
}

// ---- Saving ----

void LabelPage::SaveClick()
{
    SetHandClickAndResetPointerID();
    XSingleton& state = XSingleton::Instance();
    // A QR text typed in its open panel waits for the panel to close; saving (Ctrl+S with the panel open)
    // takes it into the document first, as closing would.
    if (state.QRDelayUpdateBusy && m_panelHost)
        m_panelHost->ApplyPendingPanelEdits();
    // Tested a second time because the flag is still set when there is no panel host or the
    // pending edit was not taken over. Saving now would leave the typed text out of the file.
    if (state.QRDelayUpdateBusy) {
        ShowMessage(QStringLiteral("The QR code's data is still being edited. Close its panel, then save."),
                    QStringLiteral("Not saved"), QStringLiteral("OK"));
        return;
    }
    // Every save asks for the file.
    proceedSave = QStringLiteral("Save As");
    const KindTexts& texts = Texts();
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation = DocumentDialogFolder();
    picker.FileTypeChoices = {{texts.description, {texts.extension}}};
    picker.SuggestedFileName = texts.suggestedName;
    picker.DefaultFileExtension = texts.extension;
    const platform::StorageFile file = picker.PickSaveFileAsync();
    // A cancelled picker leaves the document unsaved, which is how ConfirmUnsavedChanges learns
    // that it must not go on.
    if (file.isNull())
        return;
    rememberDialogFolder(file.Path());

    TurnOnOffCoverUpPage(true);
    std::optional<QString> error;
    DocumentWriter::WriteReport report;
    // The writer can report failure by its return value or by throwing. Both end up in error, so
    // the cover comes off and one message covers either case.
    try {
        error = DocumentFiles::SaveLabelXMLFile(file, *m_documentHost, &report);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    TurnOnOffCoverUpPage(false);
    if (error) {
        // The file name and the document stay; the file on disk is as it was before.
        ShowMessage(texts.saveFailure.arg(QDir::toNativeSeparators(file.Path()), *error), QStringLiteral("Error"),
                    QStringLiteral("OK"));
        return;
    }
    // The file has been written; this just tells the user which characters it could not hold.
    if (!report.droppedCharacters.isEmpty())
        ShowMessage(DocumentWriter::DroppedCharactersMessage(report.droppedCharacters), QStringLiteral("Warning"),
                    QStringLiteral("OK"));
    // Reached only after a successful write. It gives the document its new name and lowers the
    // unsaved mark, which ConfirmUnsavedChanges tests after calling SaveClick.
    SetDocumentName(file.Path());
    platform::MessageDialog success(texts.saveSuccess, QStringLiteral("Success"));
    success.Commands.append(platform::UICommand{QStringLiteral("OK"), 0});
    SaveSuccessCommandInvokedHandler(success.ShowAsync());
}

QString LabelPage::AutosaveFileName()
{
    return Texts().autosave;
}

platform::StorageFile LabelPage::GetPackagedFileForSaving(const QString& fileName) const
{
    // The file is replaced only when the writer has the whole new document: nothing is created here.
    return platform::StorageFile(QDir(platform::ApplicationData::Current().LocalFolder()).filePath(fileName));
}

// Unlike the variant for saving, this gives a null file unless a regular file is already there.
platform::StorageFile LabelPage::GetPackagedFileForLoading(const QString& fileName) const
{
    const QFileInfo file(QDir(platform::ApplicationData::Current().LocalFolder()).filePath(fileName));
    return file.isFile() ? platform::StorageFile(file.absoluteFilePath()) : platform::StorageFile();
}

// Returns nothing on success, otherwise the path and the reason. The unsaved mark and the
// document's name are left alone, because an autosave is not a save to the user's own file.
std::optional<QString> LabelPage::SaveBeforeClosing()
{
    // Every quit path and every autosave comes here: what an open panel still holds back belongs in the file.
    if (m_panelHost)
        m_panelHost->ApplyPendingPanelEdits();
    const platform::StorageFile file = GetPackagedFileForSaving(AutosaveFileName());
    std::optional<QString> error;
    try {
        error = DocumentFiles::SaveLabelXMLFile(file, *m_documentHost);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    // On failure the method leaves before the note is rewritten, so the note keeps describing the
    // earlier autosave.
    if (error)
        return QDir::toNativeSeparators(file.Path()) + QStringLiteral(": ") + *error;
    if (AutosaveTimer)
        AutosaveTimer->stop(); // written: the next edit starts the wait again
    // A note that cannot be replaced keeps the old one, whose digest no longer matches: it is not trusted.
    const QString origin = OriginPath(file.Path());
    // The document is written first and its digest is then read back from disk, so the note
    // describes the bytes really there. The first line is the digest, the second "unsaved" or
    // "saved" after the current mark.
    if (const std::optional<QString> noteError = platform::FileReplacement::Write(
            origin, DigestOf(file.Path()) + '\n' + (m_unsaved ? UnsavedNote : SavedNote) + '\n'))
        return QDir::toNativeSeparators(origin) + QStringLiteral(": ") + *noteError;
    return std::nullopt;
}

// A missing autosave is treated like an unreadable one and ends on the fallback page with false.
// On success the recovery name marks the document unsaved, so the user is asked before it is given
// up.
bool LabelPage::SafeOpen(const QString& fileName)
{
    try {
        const platform::StorageFile file = GetPackagedFileForLoading(fileName);
        if (file.isNull())
            throw std::runtime_error("no autosave");
        if (OpenUnderCover(*this, *m_documentHost, file, false))
            SetDocumentName(RecoveredFile);
        return true;
    } catch (const std::exception&) {
        OpenFailureFallback();
        return false;
    }
}

// False means that the user declined or that the opening threw; in the latter case the fallback
// page is shown. A null file that was agreed to gives true and changes nothing.
bool LabelPage::ActivateOpen(const platform::StorageFile& file, bool dontAskOpenLabel)
{
    try {
        if (dontAskOpenLabel) {
            // This way skips both questions, the one about opening the file and the one about
            // unsaved changes.
            proceedActivateOpen = true;
        } else {
            const KindTexts& texts = Texts();
            platform::MessageDialog ask(texts.activateFirst + QLatin1Char('"') + file.Name() + QLatin1Char('"')
                                            + texts.activateSecond,
                                        texts.activateTitle);
            ask.Commands.append(platform::UICommand{QStringLiteral("Yes"), 0});
            ask.Commands.append(platform::UICommand{QStringLiteral("No"), 1});
            // Index 1 is "No", so confirming without choosing keeps the running document.
            ask.DefaultCommandIndex = 1;
            ActivateOpenCommandInvokedHandler(ask.ShowAsync());
            // The running document gives way to the handed-over one only as Open lets it.
            if (proceedActivateOpen && !file.isNull()
                && !ConfirmUnsavedChanges(QStringLiteral("opening ") + file.Name()))
                proceedActivateOpen = false;
        }
        // proceedActivateOpen is a member because the command handler sets it. Both branches above
        // write it, so a value from an earlier call does not linger.
        if (!proceedActivateOpen)
            return false;
        if (file.isNull())
            return true;
        // Named at start: the page, once loaded, keeps a pending recovery beside it rather than reopening it.
        if (!IsLoaded())
            m_fileHandedOverAtStart = true;
        // The flag for a start-up file is set before this, so it stands even if the opening throws
        // and the fallback page is shown.
        if (OpenUnderCover(*this, *m_documentHost, file, false))
            SetDocumentName(file.Path());
        return true;
    } catch (const std::exception&) {
        OpenFailureFallback();
        return false;
    }
}

// Any answer other than "Yes" counts as a refusal.
void LabelPage::ActivateOpenCommandInvokedHandler(const platform::UICommand& command)
{
    proceedActivateOpen = command.Label == QLatin1String("Yes");
}

void LabelPage::WarningCommandInvokedHandler(const platform::UICommand&)
{
}

void LabelPage::SaveSuccessCommandInvokedHandler(const platform::UICommand& command)
{
    [[maybe_unused]] const bool ok = command.Label == QLatin1String("OK");
}

void LabelPage::SaveCommandInvokedHandler(const platform::UICommand& command)
{
    if (command.Label == QLatin1String("Save"))
        proceedSave = QStringLiteral("Save");
    else if (command.Label == QLatin1String("Save As"))
        proceedSave = QStringLiteral("Save As");
    else
        proceedSave = QStringLiteral("");
}

void LabelPage::OpenCommandInvokedHandler(const platform::UICommand& command)
{
    proceedOpen = command.Label == QLatin1String("OK");
}

void LabelPage::SetError()
{
    NewButton->setText(QString(QChar(0xE0C5)) + QStringLiteral(" New*"));
}

// Stops at the first object whose font is neither standard nor imported. Only text and barcode
// objects are examined, and barcodes just when TAGWRIGHTAPP is not set.
bool LabelPage::GotUseFontsThatIsNotAvailable() const
{
    const XSingleton& state = XSingleton::Instance();
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        if (!shape)
            continue;
        // Standard fonts pass at once; any other has to be in the list of imported fonts.
        if (shape->KindName() == QLatin1String("XText") && !state.ThisFontIsAStandardFont(shape->FontName)) {
            if (state.ImportedFontsList.isEmpty() || !state.ImportedFontsListGotThisFont(shape->FontName))
                return true;
        }
        if (!state.TAGWRIGHTAPP && shape->KindName() == QLatin1String("XBarcode")
            && !state.ThisFontIsAStandardFont(shape->BarcodeFontName)) {
            // Imported barcode fonts are looked up under another spelling. One trailing asterisk
            // is cut and a leading "Pello" becomes "Pellomar": "Pello 39*" is looked up as
            // "Pellomar 39". The object's own font name is not changed.
            QString registered = shape->BarcodeFontName;
            if (registered.endsWith(QLatin1Char('*')))
                registered.chop(1);
            if (registered.startsWith(QLatin1String("Pello")))
                registered = QStringLiteral("Pellomar") + registered.mid(5);
            if (state.ImportedFontsList.isEmpty() || !state.ImportedFontsListGotThisBarcodeFont(registered))
                return true;
        }
    }
    return false;
}

// ---- Export of the packaged pictures ----

void LabelPage::ExportClick()
{
    platform::FolderPicker picker;
    picker.SuggestedStartLocation = DocumentDialogFolder();
    const QString picked = picker.PickSingleFolderAsync();
    // An empty path means that the picker was cancelled; nothing is stored or copied.
    if (picked.isEmpty())
        return;
    TurnOnOffCoverUpPage(true);
    try {
        platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
        // Stored before the folder is checked, so the choice is kept even if the export then
        // fails.
        settings.setValue(QStringLiteral("PickedFolderToken"), picked);
        settings.sync();

        const QDir parent(picked);
        if (!parent.exists())
            throw std::runtime_error("no such folder");
        const QString assets = platform::ApplicationData::Current().AssetsFolder();
        if (XSingleton::Instance().SCRAPBOOKAPP) {
            // The pictures go into a new folder below the picked one, so they do not mix with
            // files already there.
            const QDir target = platform::CreateUniqueFolder(parent, QStringLiteral("ScrapbookImages"));
            const QString pictures = assets + QStringLiteral("/Assets/sbImages");
            // Names directly in one folder cannot clash, so they are copied as they are; the clip
            // art below needs UniqueName.
            for (const QString& name : platform::FilesDirectlyIn(pictures))
                platform::CopyNewFile(QDir(pictures).filePath(name), target, name);
            // Checked after the first pictures have been copied. If the folder is missing the
            // export reports an error, and what was copied so far stays.
            const QString clipArt = assets + QStringLiteral("/sbClipArt");
            if (!QDir(clipArt).exists())
                throw std::runtime_error("no clip art");
            QList<QFileInfo> files;
            QDirIterator it(clipArt, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(QFileInfo(it.next()));
            // Sorting brings equal names together, and the stable sort keeps them in the order in
            // which they were found. Of two files called star.png, the one found first keeps its
            // name and the other becomes "star (2).png", provided the pictures above did not take
            // the name already.
            std::stable_sort(files.begin(), files.end(),
                             [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
            // Clip art of one name in several folders lands side by side under names of its own.
            for (const QFileInfo& file : files)
                platform::CopyNewFile(file.absoluteFilePath(), target, UniqueName(file.fileName(), target));
        } else {
            const QDir target = platform::CreateUniqueFolder(parent, QStringLiteral("PosterImages"));
            const QString pictures = assets + QStringLiteral("/Assets/Images");
            for (const QString& name : platform::FilesDirectlyIn(pictures)) {
                // This one picture is left out of the export.
                if (name != QLatin1String("IMG_0834.JPG"))
                    platform::CopyNewFile(QDir(pictures).filePath(name), target, name);
            }
        }
        TurnOnOffCoverUpPage(false);
        ShowMessage(QStringLiteral("Export completed successfully in ") + parent.dirName() + QStringLiteral(" folder."),
                    QStringLiteral("Success"), QStringLiteral("OK"));
    } catch (const std::exception&) {
        // The cover is taken off before the message on both the success and the failure path, so
        // the page is not left covered behind the dialog.
        TurnOnOffCoverUpPage(false);
        ShowMessage(QStringLiteral("An unknown error has occured during Export."), QStringLiteral("Error"),
                    QStringLiteral("OK"));
    }
}

} // namespace Rad::Iviru::XCanvas
