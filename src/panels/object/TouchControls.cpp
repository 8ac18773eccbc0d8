#include "panels/object/TouchControls.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace ApplicationSettings::TouchControls {

namespace {

// Popup rows of a list: never shorter than a fingertip.
class TouchRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), MinimumTarget));
        return size;
    }
};

// The style of the panels' sliders: the application's own, with a handle a finger can hold.
class TouchSliderStyle : public QProxyStyle {
public:
    TouchSliderStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_SliderLength:
        case PM_SliderThickness:
        case PM_SliderControlThickness:
            return std::max(MinimumTarget, QProxyStyle::pixelMetric(metric, option, widget));
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QStyle* sliderStyle()
{
    // One style for every slider of the process; parented to the application so that it ends with it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TouchSliderStyle;
        style->setParent(qApp);
    }
    return style;
}

const char* const guardProperty = "tagwrightWheelGuard";

} // namespace

WheelGuard::WheelGuard(QAbstractScrollArea* scroller, QObject* parent) : QObject(parent), m_scroller(scroller)
{
}

void WheelGuard::Guard(QWidget& control)
{
    if (control.property(guardProperty).toBool())
        return;
    control.setProperty(guardProperty, true);
    // A list or slider takes focus by a click or a tab, never by the wheel alone.
    control.setFocusPolicy(Qt::StrongFocus);
    control.installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->hasFocus())
        return false;
    // The panel scrolls instead; without a scroller the turn is simply not the control's.
    if (m_scroller && m_scroller->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = m_scroller->viewport()->mapFromGlobal(wheel->globalPosition());
        QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                              wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(m_scroller->viewport(), &forwarded);
    }
    return true;
}

void Prepare(QWidget& root, QAbstractScrollArea* scroller)
{
    auto* guard = root.findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guard)
        guard = new WheelGuard(scroller, &root);
    for (QComboBox* list : root.findChildren<QComboBox*>()) {
        if (!dynamic_cast<TouchRowDelegate*>(list->itemDelegate()))
            list->setItemDelegate(new TouchRowDelegate(list));
        guard->Guard(*list);
    }
    for (QAbstractSlider* slider : root.findChildren<QAbstractSlider*>()) {
        // Scroll bars scroll with the wheel as ever.
        if (qobject_cast<QScrollBar*>(slider))
            continue;
        if (slider->style() != sliderStyle())
            slider->setStyle(sliderStyle());
        guard->Guard(*slider);
    }
}

} // namespace ApplicationSettings::TouchControls
