#pragma once
// The application object: answers launch, generic and file activation, builds the root frame and opens the
// first page.

#include "platform/Activation.h"
#include "platform/Application.h"
#include "platform/Frame.h"

#include <QObject>

#include <memory>

namespace Rad::Iviru::XCanvas {

class App : public QObject, public platform::ActivationHandler {
    Q_OBJECT
public:
    // The pages the application opens; tests replace them to watch a failing page.
    struct PageTypes {
        platform::PageType labelPage;
        platform::PageType galleryPage;
        platform::PageType mainPage;
        static PageTypes Default();
    };

    explicit App(PageTypes pages = PageTypes::Default());
    ~App() override;

    // A generic activation; args may be absent.
    void OnActivated(const platform::ActivatedEventArgs* args);
    void OnLaunched(const platform::LaunchActivatedEventArgs& args) override;
    void OnFileActivated(const platform::FileActivatedEventArgs& args) override;

    // Loads the font catalogue before the designer page is built.
    void SetupFonts();

    // Ends the navigation with the error "Failed to load Page " and the page's full type name.
    void OnNavigationFailed(platform::Frame& sender, platform::NavigationFailedEventArgs& e);

    void OnSuspending();
    void App_Resuming();

private:
    void prepareDesignerState();
    platform::Frame* newFrame(bool reportNavigationFailures);

    PageTypes m_pages;
    bool _contentLoaded = false;
    // A frame made by a generic activation without arguments is never shown; it lives with the application.
    std::unique_ptr<platform::Frame> m_hiddenFrame;
};

} // namespace Rad::Iviru::XCanvas
