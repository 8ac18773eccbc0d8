#pragma once
// Fixtures of the page-support tests: a private local application folder, and the process's window showing a
// frame so that full-window pages get keyboard and mouse navigation.

#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/Page.h"
#include "platform/Window.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pagesupporttest {

// Points TAGWRIGHT_DATA_DIR at a new folder while it lives.
class LocalFolder {
public:
    LocalFolder() : m_had(qEnvironmentVariableIsSet("TAGWRIGHT_DATA_DIR")), m_old(qgetenv("TAGWRIGHT_DATA_DIR"))
    {
        qputenv("TAGWRIGHT_DATA_DIR", m_dir.path().toLocal8Bit());
        platform::ApplicationData::ResetForTests();
    }
    ~LocalFolder()
    {
        if (m_had)
            qputenv("TAGWRIGHT_DATA_DIR", m_old);
        else
            qunsetenv("TAGWRIGHT_DATA_DIR");
        platform::ApplicationData::ResetForTests();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

// The process's window, shown, with `content` filling it; destroyed at the end of the test.
class ShownWindow : public ::testing::Test {
protected:
    void TearDown() override { platform::Window::DestroyCurrent(); }

    platform::Window& show(QWidget* content)
    {
        platform::Window& window = platform::Window::Current();
        window.SetContent(content);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    QWindow* handle() { return platform::Window::Current().windowHandle(); }
};

// Waits for the page to come up on screen, when its keyboard and mouse handlers are set up.
inline void waitLoaded(platform::Page* page)
{
    if (page->IsLoaded())
        return; // QTest's input functions run the event loop, which may have loaded it already
    QSignalSpy loaded(page, &platform::Page::Loaded);
    ASSERT_TRUE(loaded.wait(2000));
}

} // namespace pagesupporttest
