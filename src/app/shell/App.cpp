#include "app/shell/App.h"

#include "app/shell/MainPage.h"
#include "app/state/FontCatalogue.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "designer/LabelPage.h"
#include "platform/Window.h"
#include "printing/PreviewPage.h"
#include "printing/PrintingPage.h"

#include <stdexcept>

namespace Rad::Iviru::XCanvas {

using platform::ApplicationExecutionState;
using Util::XSingleton;

App::PageTypes App::PageTypes::Default()
{
    return PageTypes{
        platform::PageType{QString::fromLatin1(LabelPage::TypeName),
                           [] {
                               auto* page = new LabelPage();
                               page->PreviewPageType =
                                   platform::PageType::Of<PreviewPage>(QString::fromLatin1(PreviewPage::TypeName));
                               page->PrintingPageType =
                                   platform::PageType::Of<PrintingPage>(QString::fromLatin1(PrintingPage::TypeName));
                               return page;
                           }},
        // The gallery start page belongs to the poster and scrapbook kinds, which this edition never runs as.
        platform::PageType{QStringLiteral("Rad.Iviru.XCanvas.GalleryPage"), {}},
        platform::PageType::Of<MainPage>(QString::fromLatin1(MainPage::TypeName)),
    };
}

App::App(PageTypes pages)
    : m_pages(std::move(pages))
{
    _contentLoaded = true; // the application object has no markup of its own
    if (auto* lifecycle = platform::Application::Current()) {
        connect(lifecycle, &platform::Application::Suspending, this, &App::OnSuspending);
        connect(lifecycle, &platform::Application::Resuming, this, &App::App_Resuming);
    }
}

App::~App() = default;

void App::SetupFonts() { Util::FontCatalogue::Load(XSingleton::Instance()); }

void App::OnSuspending() {}

void App::App_Resuming() {}

void App::OnNavigationFailed(platform::Frame&, platform::NavigationFailedEventArgs& e)
{
    throw std::runtime_error("Failed to load Page " + e.SourcePageType.FullName.toStdString());
}

platform::Frame* App::newFrame(bool reportNavigationFailures)
{
    auto* frame = new platform::Frame();
    if (reportNavigationFailures)
        frame->AddNavigationFailed([this](platform::Frame& sender, platform::NavigationFailedEventArgs& e) {
            OnNavigationFailed(sender, e);
        });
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
    frame->Navigate(m_pages.labelPage, static_cast<int>(args->Kind));
    platform::Window& window = platform::Window::Current();
    window.SetContent(frame);
    window.Activate();
}

void App::OnFileActivated(const platform::FileActivatedEventArgs& args)
{
    if (args.PreviousExecutionState == ApplicationExecutionState::Running)
        return; // a running designer keeps its document; the handed-over file is not opened

    auto* frame = newFrame(false);
    XSingleton& state = XSingleton::Instance();
    state.GalleryAction = QStringLiteral("");
    state.FailSafeOpen = false;
    prepareDesignerState();
    frame->Navigate(m_pages.labelPage);
    platform::Window& window = platform::Window::Current();
    window.SetContent(frame);
    window.Activate();

    if (!args.Files.isEmpty()) {
        if (LabelPage* page = XCanvasSingleton::Instance().RootPage)
            page->ActivateOpen(args.Files.front(), true);
    }
}

} // namespace Rad::Iviru::XCanvas
