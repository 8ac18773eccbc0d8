/*
 * Shows pages in a stack and keeps the history behind them, which can be saved as JSON and
 * restored. The page shown is the last of m_pages, and m_entries holds the type and parameter of
 * each live page at the same index. Forward entries have no page until GoForward makes one anew. A
 * page is created before the history changes, so a failed creation leaves it as it was. Types must
 * be registered before a saved state that names them is restored.
 */
#include "platform/Frame.h"

#include "platform/TypedText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <exception>
#include <memory>

namespace platform {

namespace {

// One registry shared by all frames, built on the first call, so that registering works even
// during static initialisation.
QHash<QString, PageType>& pageTypes()
{
    static QHash<QString, PageType> types;
    return types;
}

// An empty object stands for no parameter, while nullopt means that the value has no text form and
// the state cannot be saved.
std::optional<QJsonObject> parameterToJson(const QVariant& parameter)
{
    QJsonObject json;
    if (!parameter.isValid())
        return json;
    const std::optional<TypedText> typed = ToTypedText(parameter);
    if (!typed)
        return std::nullopt;
    json[QStringLiteral("kind")] = typed->kind;
    json[QStringLiteral("value")] = typed->text;
    return json;
}

std::optional<QVariant> parameterFromJson(const QJsonObject& json)
{
    if (json.isEmpty())
        return QVariant();
    const QJsonValue value = json.value(QStringLiteral("value"));
    if (!value.isString())
        return std::nullopt;
    return FromTypedText(json.value(QStringLiteral("kind")).toString(), value.toString());
}

} // namespace

Frame::Frame(QWidget* parent) : QStackedWidget(parent)
{
}

Frame::~Frame() = default;

void Frame::AddNavigationFailed(NavigationFailedHandler handler)
{
    m_navigationFailed.push_back(std::move(handler));
}

void Frame::RegisterPageType(const PageType& type)
{
    pageTypes().insert(type.FullName, type);
}

// A null result and a std::exception both end in a null return, after the failure handlers have
// run, so callers need only check for null.
Page* Frame::createPage(const PageType& type)
{
    Page* page = nullptr;
    QString failure;
    try {
        page = type.Create ? type.Create() : nullptr;
        if (!page)
            failure = QStringLiteral("no page of type %1 could be created").arg(type.FullName);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!page) {
        NavigationFailedEventArgs args{type, failure, false};
        for (const auto& handler : m_navigationFailed)
            handler(*this, args);
    }
    return page;
}

bool Frame::Navigate(const PageType& type, const QVariant& parameter)
{
    Page* page = createPage(type);
    if (!page)
        return false;

    if (Page* current = Content())
        current->OnNavigatedFrom(NavigationEventArgs{parameter, NavigationMode::New});
    page->m_frame = this;
    addWidget(page);
    m_pages.push_back(page);
    m_entries.push_back(PageStackEntry{type, parameter});
    m_forwardStack.clear();
    setCurrentWidget(page);
    page->OnNavigatedTo(NavigationEventArgs{parameter, NavigationMode::New});
    return true;
}

void Frame::GoBack()
{
    if (!CanGoBack())
        return;
    Page* leaving = m_pages.back();
    leaving->OnNavigatedFrom(NavigationEventArgs{{}, NavigationMode::Back});
    m_pages.pop_back();
    m_forwardStack.push_back(std::move(m_entries.back()));
    m_entries.pop_back();
    Page* shown = m_pages.back();
    setCurrentWidget(shown);
    shown->OnNavigatedTo(NavigationEventArgs{m_entries.back().Parameter, NavigationMode::Back});
    removeWidget(leaving);
    // Deletion waits for the event loop, as the call may come from a handler of the leaving page
    // itself.
    leaving->deleteLater();
}

void Frame::GoForward()
{
    if (!CanGoForward())
        return;
    // A copy, because the pop below destroys the original; the pop itself waits until the page
    // exists, so a failed creation keeps the entry.
    const PageStackEntry entry = m_forwardStack.back();
    Page* page = createPage(entry.SourcePageType);
    if (!page)
        return;
    m_forwardStack.pop_back();
    if (Page* current = Content())
        current->OnNavigatedFrom(NavigationEventArgs{entry.Parameter, NavigationMode::Forward});
    page->m_frame = this;
    addWidget(page);
    m_pages.push_back(page);
    m_entries.push_back(entry);
    setCurrentWidget(page);
    page->OnNavigatedTo(NavigationEventArgs{entry.Parameter, NavigationMode::Forward});
}

Page* Frame::Content() const
{
    return m_pages.empty() ? nullptr : m_pages.back();
}

std::optional<QString> Frame::GetNavigationState()
{
    QJsonArray entries;
    auto append = [&entries](const PageStackEntry& entry) {
        const std::optional<QJsonObject> parameter = parameterToJson(entry.Parameter);
        if (!parameter)
            return false;
        QJsonObject json;
        json[QStringLiteral("type")] = entry.SourcePageType.FullName;
        json[QStringLiteral("parameter")] = *parameter;
        entries.append(json);
        return true;
    };
    for (const PageStackEntry& entry : m_entries) {
        if (!append(entry))
            return std::nullopt;
    }
    // The nearest forward entry lies last, so walking backwards gives one line of history: pages
    // A, B with forward stack D, C are saved as A, B, C, D with current 1.
    for (auto it = m_forwardStack.rbegin(); it != m_forwardStack.rend(); ++it) {
        if (!append(*it))
            return std::nullopt;
    }
    QJsonObject state;
    state[QStringLiteral("current")] = static_cast<int>(m_entries.size()) - 1;
    state[QStringLiteral("entries")] = entries;

    // The page is told only once every entry has been converted; a save that fails returns
    // earlier, without notifying it.
    if (Page* current = Content())
        current->OnNavigatedFrom(NavigationEventArgs{{}, NavigationMode::Forward});
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

bool Frame::SetNavigationState(const QString& state)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(state.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject json = document.object();
    const QJsonArray entriesJson = json.value(QStringLiteral("entries")).toArray();
    const QJsonValue currentJson = json.value(QStringLiteral("current"));
    if (!currentJson.isDouble())
        return false;
    // A fraction or a number outside the int range becomes -2, which both cases below reject; -1
    // is accepted only when there are no entries.
    const int current = currentJson.toInt(-2);
    if (entriesJson.isEmpty() ? current != -1 : (current < 0 || current >= entriesJson.size()))
        return false;

    std::vector<PageStackEntry> entries;
    for (const QJsonValue& value : entriesJson) {
        const QJsonObject entryJson = value.toObject();
        const auto type = pageTypes().constFind(entryJson.value(QStringLiteral("type")).toString());
        const std::optional<QVariant> parameter =
            parameterFromJson(entryJson.value(QStringLiteral("parameter")).toObject());
        if (type == pageTypes().constEnd() || !type->Create || !parameter)
            return false;
        entries.push_back(PageStackEntry{*type, *parameter});
    }

    // Every page of the back stack and the page shown exist in this frame, so all of them are made here.
    std::vector<std::unique_ptr<Page>> pages;
    // Until all pages exist only local values change, so an early return frees the pages made so
    // far and leaves the frame as it was.
    try {
        for (int i = 0; i <= current; ++i) {
            pages.emplace_back(entries[static_cast<std::size_t>(i)].SourcePageType.Create());
            if (!pages.back())
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }

    for (Page* old : m_pages) {
        removeWidget(old);
        old->deleteLater();
    }
    m_pages.clear();
    m_entries.assign(entries.begin(), entries.begin() + (current + 1));
    // The inverse of saving: A, B, C, D with current 1 gives entries A, B and forward stack D, C,
    // so GoForward takes C next.
    m_forwardStack.assign(entries.rbegin(), entries.rend() - (current + 1));
    for (auto& page : pages) {
        page->m_frame = this;
        addWidget(page.get());
        m_pages.push_back(page.release());
    }
    // Only the page shown is notified here; those beneath it are told when GoBack reaches them.
    if (Page* shown = Content()) {
        setCurrentWidget(shown);
        shown->OnNavigatedTo(NavigationEventArgs{m_entries.back().Parameter, NavigationMode::Refresh});
    }
    return true;
}

} // namespace platform
