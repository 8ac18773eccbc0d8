#include "app/shell/App.h"

#include "app/shell/MainPage.h"
#include "app/state/FontCatalogue.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/FontFiles.h"
#include "canvas/XBackground.h"
#include "designer/LabelPage.h"
#include "gallery/CloudGalleryPage.h"
#include "gallery/CloudPageTable.h"
#include "gallery/GalleryDataSource.h"
#include "gallery/GalleryPage.h"
#include "panels/document/DocumentPanels.h"
#include "panels/object/ObjectPanels.h"
#include "platform/Window.h"
#include "printing/PreviewPage.h"
#include "printing/PrintingPage.h"

#include <QDir>

#include <optional>
#include <stdexcept>

namespace Rad::Iviru::XCanvas {

using platform::ApplicationExecutionState;
using Util::XSingleton;

App::PageTypes App::PageTypes::Default()
{
    // The gallery pages belong to the poster and scrapbook kinds; the label kind starts on the designer.
    const platform::PageType gallery = platform::PageType::Of<GalleryPage>(QString::fromLatin1(GalleryPage::TypeName));
    const platform::PageType label{
        QString::fromLatin1(LabelPage::TypeName), [gallery] {
            auto* page = new LabelPage();
            page->GalleryPageType = gallery;
            page->GalleryPaperIsA4 = [] {
                return Data::CloudPageTable::IsA4(
                    Data::GalleryDataSource::GetItemAsync(QStringLiteral("PaperSize")).get());
            };
            ApplicationSettings::RegisterObjectPanels(*page);
            ApplicationSettings::RegisterDocumentPanels(*page);
            page->PreviewPageType = platform::PageType::Of<PreviewPage>(QString::fromLatin1(PreviewPage::TypeName));
            page->PrintingPageType = platform::PageType::Of<PrintingPage>(QString::fromLatin1(PrintingPage::TypeName));
            return page;
        }};
    CloudGalleryPage::SetTargets({label, gallery});
    return PageTypes{
        label,
        gallery,
        platform::PageType::Of<MainPage>(QString::fromLatin1(MainPage::TypeName)),
    };
}

App::App(PageTypes pages) : m_pages(std::move(pages))
{
    _contentLoaded = true; // the application object has no markup of its own
    if (auto* lifecycle = platform::Application::Current()) {
        connect(lifecycle, &platform::Application::Suspending, this, &App::OnSuspending);
        connect(lifecycle, &platform::Application::Resuming, this, &App::App_Resuming);
    }
}

App::~App() = default;

void App::SetupFonts()
{
    XSingleton& state = XSingleton::Instance();
    Util::FontCatalogue::Load(state);
    // Imported fonts are known to the font engine from the start, as they are right after an import.
    for (const auto& font : state.ImportedFontsList)
        if (font && !state.ImportedFontsFolder.isEmpty())
            Rad::Iviru::XCanvas::FontFiles::FamiliesOf(
                QDir(state.ImportedFontsFolder).filePath(font->Name + font->FileType));
}

void App::OnSuspending()
{
    // The desktop has no extended execution to ask for: the save runs to its end before this returns, and the
    // platform layer suspends or ends the process only afterwards.
    LabelPage* page = XCanvasSingleton::Instance().RootPage;
    if (!page)
        return;
    // Until the page has reopened the autosave of a terminated run, that file is the document: the new page's
    // empty one must not take its place.
    if (XSingleton::Instance().FailSafeOpen || page->AutosaveBelongsToLastRun())
        return;
    if (const std::optional<QString> error = page->SaveBeforeClosing())
        qWarning("tagwright: the document could not be autosaved: %s", qUtf8Printable(*error));
}

void App::App_Resuming()
{
    // The process kept its memory, and with it the open document and its undo history: nothing is reopened.
    // The autosave is read only after a real termination, when the designer page loads.
    XSingleton& state = XSingleton::Instance();
    state.Busy = true;
    state.FailSafeOpen = false;
    state.Busy = false;
}

void App::OnNavigationFailed(platform::Frame&, platform::NavigationFailedEventArgs& e)
{
    throw std::runtime_error("Failed to load Page " + e.SourcePageType.FullName.toStdString());
}

platform::Frame* App::newFrame(bool reportNavigationFailures)
{
    auto* frame = new platform::Frame();
    if (reportNavigationFailures)
        frame->AddNavigationFailed(
            [this](platform::Frame& sender, platform::NavigationFailedEventArgs& e) { OnNavigationFailed(sender, e); });
    return frame;
}

void App::prepareDesignerState()
{
    XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    SetupFonts();
}

void App::OnLaunched(const platform::LaunchActivatedEventArgs& args)
{
    platform::Window& window = platform::Window::Current();
    if (args.PreviousExecutionState == ApplicationExecutionState::Running) {
        window.Activate();
        return;
    }

    XSingleton& state = XSingleton::Instance();
    auto* frame = qobject_cast<platform::Frame*>(window.Content());
    if (!frame) {
        frame = newFrame(true);
        state.FailSafeOpen = false;
        if (args.PreviousExecutionState == ApplicationExecutionState::Terminated) {
            state.GalleryAction = QStringLiteral("");
            state.FailSafeOpen = true;
        } else if (state.SCRAPBOOKAPP || state.POSTERAPP) {
            state.GalleryAction = QStringLiteral("");
            state.FailSafeOpen = false;
        }
        window.SetContent(frame);
    }

    if (!frame->Content()) {
        prepareDesignerState();
        const platform::PageType* first = &m_pages.labelPage;
        if (state.SCRAPBOOKAPP || state.POSTERAPP) {
            first = state.FailSafeOpen ? &m_pages.labelPage : &m_pages.galleryPage;
        } else {
            state.GalleryAction = QStringLiteral("");
        }
        if (!frame->Navigate(*first))
            throw std::runtime_error("Failed to create initial page");
    }
    window.Activate();
}

void App::OnActivated(const platform::ActivatedEventArgs* args)
{
    if (!args) {
        m_hiddenFrame.reset(newFrame(false));
        m_hiddenFrame->Navigate(m_pages.mainPage);
        return;
    }
    auto* frame = newFrame(false);
    XSingleton& state = XSingleton::Instance();
    state.GalleryAction = QStringLiteral("");
    state.FailSafeOpen = false;
    prepareDesignerState();
    platform::Window& window = platform::Window::Current();
    window.SetContent(frame);
    frame->Navigate(m_pages.labelPage, static_cast<int>(args->Kind));
    window.Activate();
}

void App::OnFileActivated(const platform::FileActivatedEventArgs& args)
{
    if (args.PreviousExecutionState == ApplicationExecutionState::Running) {
        // A document opened from the desktop while the designer runs: the window comes to the front and the
        // user decides whether the handed-over file takes the open document's place.
        platform::Window& window = platform::Window::Current();
        window.Activate();
        LabelPage* page = XCanvasSingleton::Instance().RootPage;
        if (page && !args.Files.isEmpty())
            page->ActivateOpen(args.Files.front(), false);
        return;
    }

    auto* frame = newFrame(false);
    XSingleton& state = XSingleton::Instance();
    state.GalleryAction = QStringLiteral("");
    state.FailSafeOpen = false;
    prepareDesignerState();
    // The frame is in the window before the page arrives: the page takes the window's keyboard when it is
    // navigated to.
    platform::Window& window = platform::Window::Current();
    window.SetContent(frame);
    frame->Navigate(m_pages.labelPage);
    window.Activate();

    if (!args.Files.isEmpty()) {
        if (LabelPage* page = XCanvasSingleton::Instance().RootPage)
            page->ActivateOpen(args.Files.front(), true);
    }
}

} // namespace Rad::Iviru::XCanvas
