#pragma once
// The real designer page on the offscreen platform, shown at 1280 x 800 with fresh local settings, scripted
// dialogs and pickers, and helpers that place objects and drive the canvas with QTest's mouse and touch.

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XRectangle.h"
#include "designer/DesignerView.h"
#include "designer/LabelPage.h"
#include "platform/ApplicationData.h"
#include "support/FakeDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace designertest {

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;

inline const QStringList& SettingKeys()
{
    static const QStringList keys{"USECOUNT",   "LAUNCHCOUNT", "PROMPTED", "DISPLAYGRID",
                                  "SNAPTOGRID", "UNITS",       "DIVISIONS"};
    return keys;
}

// Removes the autosave and the note beside it: a page started by a later test would reopen an autosave that
// holds unsaved work as a recovered document.
inline void RemoveAutosave()
{
    const QDir local(platform::ApplicationData::Current().LocalFolder());
    const QString autosave = local.filePath(LabelPage::AutosaveFileName());
    QFile::remove(autosave);
    QFile::remove(autosave + QStringLiteral(".origin"));
}

inline void ClearSettings()
{
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    for (const QString& key : SettingKeys())
        settings.remove(key);
    settings.sync();
}

class DesignerPageTest : public ::testing::Test {
protected:
    // Settings as a returning user has them, unless a test wants the first run.
    void SetUp() override
    {
        RemoveAutosave();
        ClearSettings();
        platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
        settings.setValue("DIVISIONS", 4);
        XSingleton& state = XSingleton::Instance();
        state.Busy = false;
        state.QRDelayUpdateBusy = false;
        XCanvasSingleton::Instance().LabelBackground = std::make_shared<XBackground>();
    }

    void TearDown() override
    {
        page.reset();
        RemoveAutosave();
    }

    void Open()
    {
        page = std::make_unique<LabelPage>();
        page->resize(1280, 800);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->OnNavigatedTo({});
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    DesignerView& view() const { return *page->mainScroller; }
    QWidget* viewport() const { return view().viewport(); }
    QWindow* window() const { return page->windowHandle(); }

    // A rectangle placed on the label as creation places one.
    std::shared_ptr<XShape> AddRect(const QRectF& box, int z) { return AddShape<XRectangle>(box, z); }
    // An object of any kind placed so.
    template <typename Kind> std::shared_ptr<XShape> AddShape(const QRectF& box, int z)
    {
        auto shape = std::make_shared<Kind>();
        shape->x = box.x();
        shape->y = box.y();
        shape->width = box.width();
        shape->height = box.height();
        shape->zIndex = z;
        shape->StrokeThickness = 1;
        shape->strokeColor = QColor(Qt::black);
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
        return shape;
    }

    // The viewport pixel showing a canvas point, and the canvas point that pixel stands for.
    QPoint At(const QPointF& canvasPoint) const { return view().FromCanvas(canvasPoint).toPoint(); }
    QPointF Seen(const QPointF& canvasPoint) const { return view().ToCanvas(At(canvasPoint)); }

    void Press(const QPointF& p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(viewport(), Qt::LeftButton, mods, At(p));
    }
    void MoveTo(const QPointF& p) { QTest::mouseMove(viewport(), At(p)); }
    void Release(const QPointF& p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(viewport(), Qt::LeftButton, mods, At(p));
    }
    void Drag(const QPointF& from, const QPointF& to)
    {
        Press(from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
    }
    void Key(Qt::Key key, bool down = true)
    {
        if (down)
            QTest::keyPress(window(), key);
        else
            QTest::keyRelease(window(), key);
    }

    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
    std::unique_ptr<LabelPage> page;
};

} // namespace designertest
