#include "app/pagesupport/NavigationHelper.h"

#include "app/pagesupport/SuspensionManager.h"

namespace Net::Brisvane::Common {

namespace {

QString pageKeyFor(int depth)
{
    return QStringLiteral("Page-") + QString::number(depth);
}

} // namespace

NavigationHelper::NavigationHelper(platform::Page* page)
    : m_page(page), m_gestures([this] { GoBackCommand()->Execute(); }, [this] { GoForwardCommand()->Execute(); })
{
    if (!page)
        return;
    connect(page, &platform::Page::Loaded, this, [this] {
        if (m_page)
            m_gestures.Attach(*m_page);
    });
    connect(page, &platform::Page::Unloaded, this, [this] { m_gestures.Detach(); });
}

NavigationHelper::~NavigationHelper() = default;

platform::Frame* NavigationHelper::Frame() const
{
    return m_page ? m_page->GetFrame() : nullptr;
}

std::shared_ptr<RelayCommand> NavigationHelper::GoBackCommand()
{
    if (!_goBackCommand)
        _goBackCommand = std::make_shared<RelayCommand>([this] { GoBack(); }, [this] { return CanGoBack(); });
    return _goBackCommand;
}

void NavigationHelper::SetGoBackCommand(std::shared_ptr<RelayCommand> command)
{
    _goBackCommand = std::move(command);
}

std::shared_ptr<RelayCommand> NavigationHelper::GoForwardCommand()
{
    if (!_goForwardCommand)
        _goForwardCommand = std::make_shared<RelayCommand>([this] { GoForward(); }, [this] { return CanGoForward(); });
    return _goForwardCommand;
}

bool NavigationHelper::CanGoBack() const
{
    const platform::Frame* frame = Frame();
    return frame && frame->CanGoBack();
}

bool NavigationHelper::CanGoForward() const
{
    const platform::Frame* frame = Frame();
    return frame && frame->CanGoForward();
}

// The frame itself goes only where it can.
void NavigationHelper::GoBack()
{
    if (platform::Frame* frame = Frame())
        frame->GoBack();
}

void NavigationHelper::GoForward()
{
    if (platform::Frame* frame = Frame())
        frame->GoForward();
}

void NavigationHelper::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Frame* frame = Frame();
    if (!frame)
        return; // a page outside any frame has no state to keep
    ObjectDictionary frameState = SuspensionManager::SessionStateForFrame(*frame);
    int depth = frame->BackStackDepth();
    _pageKey = pageKeyFor(depth);

    if (e.Mode == platform::NavigationMode::New) {
        // Whatever pages once stood at this depth or deeper left is no longer reachable.
        QString nextKey = _pageKey;
        while (frameState->remove(nextKey) > 0)
            nextKey = pageKeyFor(++depth);
        if (LoadState.HasHandlers()) {
            LoadStateEventArgs args{e.Parameter, nullptr};
            LoadState.Raise(*this, args);
        }
        return;
    }
    if (!LoadState.HasHandlers())
        return;
    // A page that was never left at this depth (its state was not kept) loads as if new.
    LoadStateEventArgs args{e.Parameter, ToObjectDictionary(frameState->value(_pageKey))};
    LoadState.Raise(*this, args);
}

void NavigationHelper::OnNavigatedFrom(const platform::NavigationEventArgs&)
{
    platform::Frame* frame = Frame();
    if (!frame || _pageKey.isNull())
        return; // never navigated to: there is no key to keep a state under
    ObjectDictionary frameState = SuspensionManager::SessionStateForFrame(*frame);
    SaveStateEventArgs args{MakeObjectDictionary()};
    if (SaveState.HasHandlers())
        SaveState.Raise(*this, args);
    frameState->insert(_pageKey, FromObjectDictionary(args.PageState));
}

} // namespace Net::Brisvane::Common
