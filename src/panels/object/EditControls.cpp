/*
 * Builds the edit controls of the property panels and passes the user's changes to the designer. A
 * new value first has to pass ControlContext::mayAct. Size boxes and sliders enclose a run of
 * changes between BeginSliderDrag and EndSliderDrag: the box through EditGrouping, which watches
 * application events for the end of typing, the slider through its thumb. FillStrokeGroup fills
 * its lists with signals blocked, sends the chosen entries to the setters and then shows or hides
 * the gradient and texture controls by the fill style the designer reports.
 */
#include "panels/object/EditControls.h"

#include "app/state/XSingleton.h"
#include "panels/object/EditControlsDesigner.h"
#include "panels/object/NamedColours.h"
#include "panels/object/PanelFrame.h"
#include "panels/object/PanelPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using SharedEditControls::FillPanel;

namespace {

// The caption before a value is shown: the prefix without its dash ("Stroke Thickness").
QString bareCaption(const QString& prefix)
{
    // The dash and its two spaces are three characters. A prefix without them is returned
    // unchanged.
    return prefix.endsWith(QLatin1String(" - ")) ? prefix.chopped(3) : prefix;
}

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::gray));
    painter.setBrush(colour);
    // With the one-pixel pen this covers 22 x 22 pixels and leaves a transparent margin of one
    // pixel on each side.
    painter.drawRect(1, 1, 21, 21);
    return QIcon(pixmap);
}

} // namespace

QComboBox* TouchList(const QString& name, const QString& tip, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->setMinimumHeight(TouchHeight);
    // Long entries (font family names) must not widen a narrow panel beyond its popup.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the policy above, the width hint follows these eight characters and the icon,
    // not the entries.
    list->setMinimumContentsLength(8);
    return list;
}

QLabel* PanelCaption(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// True guarantees a designer, so callers use designer() afterwards without testing it.
// RootPageOnly asks for nothing more; AcceptChanges also needs a panel that is accepting changes
// at the moment.
bool ControlContext::mayAct(ControlGuard guard) const
{
    if (!m_designer)
        return false;
    return guard == ControlGuard::RootPageOnly || (m_panel && m_panel->AcceptChanges());
}

// ---- Size boxes ----

EditGrouping::EditGrouping(QWidget* box, std::function<void()> begin, std::function<void()> end, bool endsOnReturn)
    : QObject(box), m_box(box), m_begin(std::move(begin)), m_end(std::move(end)), m_endsOnReturn(endsOnReturn)
{
}

// An edit still open is closed here, so each begin call gets its end call.
EditGrouping::~EditGrouping()
{
    finish();
}

// Called before each change of the text. The first call opens the edit and the following ones join
// it, so typing "120" makes one group, not three.
void EditGrouping::changing()
{
    if (m_open)
        return;
    m_open = true;
    // Only while an edit is open: whatever else the user does first ends it.
    QCoreApplication::instance()->installEventFilter(this);
    m_begin();
}

void EditGrouping::finish()
{
    if (!m_open)
        return;
    // Cleared before the end callback runs, so that a finish() caused by the callback itself
    // returns at once.
    m_open = false;
    QCoreApplication::instance()->removeEventFilter(this);
    m_end();
}

// The filter sits on the application and sees events of other widgets too. It only watches: the
// event is passed on in every case, after the edit has been ended if it had to be.
bool EditGrouping::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool inBox = widget && (widget == m_box || m_box->isAncestorOf(widget));
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
        if (inBox)
            finish();
        break;
    // Qt sends ShortcutOverride before a shortcut acts, so an undo command finds the edit already
    // closed. Waiting for KeyPress would be too late, since a matched shortcut does not arrive as
    // one. Where m_endsOnReturn is false, Return is ordinary typing and leaves the edit open.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        // Return in a one-line box, or a command key (Ctrl+Z among them) ends the edit before it acts.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (inBox && ((enter && m_endsOnReturn) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
            finish();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Windows that are not widgets also receive the press, before the widget does. Testing for
        // a widget keeps a click inside the box from ending the edit on that first delivery.
        if (widget && !inBox)
            finish(); // a click on another control or the canvas: its change is a state of its own
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

SizeBox::SizeBox(Axis axis, ControlContext context, ControlGuard guard, QWidget* parent)
    : QLineEdit(parent), m_axis(axis), m_context(context), m_guard(guard),
      m_grouping(new EditGrouping(
          this,
          [this] {
              // The designer is looked up when the callback runs, not when the box is built,
              // because the context may no longer have one.
              if (EditControlsDesigner* designer = m_context.designer())
                  designer->BeginSliderDrag();
          },
          [this] {
              if (EditControlsDesigner* designer = m_context.designer())
                  designer->EndSliderDrag();
          },
          true))
{
    setObjectName(axis == Axis::Width ? QStringLiteral("WidthTextBox") : QStringLiteral("HeightTextBox"));
    setToolTip(axis == Axis::Width ? QStringLiteral("Width in 1/96 inch") : QStringLiteral("Height in 1/96 inch"));
    setMinimumHeight(TouchHeight);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textChanged, this, &SizeBox::changed);
}

SizeBox::~SizeBox()
{
    // The grouping is a child object and would be deleted only by the QObject base, after
    // m_context is gone, while its end callback reads m_context. Its own destructor then finds
    // nothing open.
    m_grouping->finish(); // while the box's context is still there
}

QColor SizeBox::textColor() const
{
    return palette().color(QPalette::Text);
}

void SizeBox::setTextColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

void SizeBox::changed(const QString& text)
{
    // Black is restored before the guard is asked, so a colour from an earlier check does not
    // remain on text that is not checked.
    setTextColor(QColor(Qt::black));
    if (!m_context.mayAct(m_guard))
        return;
    const std::shared_ptr<Rad::Iviru::Value::LabelVO>& label = XSingleton::Instance().LabelVO;
    // A landscape label's sides are exchanged on the canvas: the bound follows the side the box measures.
    const bool landscape = label && label->Layout == QLatin1String("Landscape");
    // For a landscape label with Width 400 and Height 200, the width box is held against 200 and
    // the height box against 400. For other layouts each box uses the side of its own name.
    const bool across = (m_axis == Axis::Width) != landscape;
    const double side = !label ? 0.0 : (across ? label->Width : label->Height);
    const SharedEditControls::SizeCheck check = SharedEditControls::CheckSize(text, side, QLocale());
    setTextColor(check.textColor);
    // Text without a usable value only changes the colour: no edit is opened and the object keeps
    // its size.
    if (!check.value)
        return;
    // Opened before the setter, so that the first value belongs to the same group as those that
    // follow.
    m_grouping->changing();
    if (m_axis == Axis::Width)
        m_context.designer()->SetWidth(*check.value);
    else
        m_context.designer()->SetHeight(*check.value);
}

// ---- Sliders ----

PropertySlider::Binding PropertySlider::FillOpacity(const QString& prefix)
{
    // Opacity runs from 0 to 1 in steps of 0.1, which the integer slider holds as the positions 0
    // to 10.
    return {prefix,
            1,
            0,
            1,
            0.1,
            [](EditControlsDesigner& d, double v) { d.SetFillOpacity(v); },
            [](const EditControlsDesigner& d) { return d.GetFillOpacity(); }};
}

// The step of 0.5 doubles the positions: a maximum of 10 gives a slider from 0 to 20, and position
// 3 means 1.5.
PropertySlider::Binding PropertySlider::StrokeThickness(double maximum)
{
    return {SharedEditControls::StrokeThicknessPrefix,
            1,
            0,
            maximum,
            0.5,
            [](EditControlsDesigner& d, double v) { d.SetStrokeThickness(v); },
            [](const EditControlsDesigner& d) { return d.GetStrokeThickness(); }};
}

PropertySlider::Binding PropertySlider::GradientRatio()
{
    return {SharedEditControls::GradientRatioPrefix,
            0,
            0,
            100,
            1,
            [](EditControlsDesigner& d, double v) { d.SetGradientRatio(v); },
            [](const EditControlsDesigner& d) { return d.GetGradientRatio(); }};
}

// QSlider knows whole numbers only, so values are multiplied by m_scale, the number of steps in
// one unit. A step of zero or less falls back to a scale of 1.
PropertySlider::PropertySlider(Binding binding, ControlContext context, ControlGuard guard, QWidget* parent)
    : QWidget(parent), m_binding(std::move(binding)), m_context(context), m_guard(guard),
      m_scale(m_binding.step > 0 ? 1.0 / m_binding.step : 1.0)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = PanelCaption(QString(), bareCaption(m_binding.prefix), this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setMinimumHeight(TouchHeight);
    // Rounded, not truncated, because a product such as 9.9999 would otherwise lose the last
    // position.
    m_slider->setRange(int(std::lround(m_binding.minimum * m_scale)), int(std::lround(m_binding.maximum * m_scale)));
    m_slider->setSingleStep(1);
    // A page is a tenth of the range's upper end: 10 for a maximum of 100. A maximum below 10
    // would divide to 0, so at least one position is kept.
    m_slider->setPageStep(std::max(1, m_slider->maximum() / 10));
    m_slider->setToolTip(m_caption->text());
    layout->addWidget(m_caption);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &PropertySlider::changed);
    connect(m_slider, &QSlider::sliderReleased, this, &PropertySlider::endDrag);
}

// A slider deleted during a drag still closes it; m_context is alive at this point.
PropertySlider::~PropertySlider()
{
    endDrag();
}

double PropertySlider::value() const
{
    return m_slider->value() / m_scale;
}

// Shows a value without sending it to the designer. It lands on the nearest step, so 1.3 with a
// step of 0.5 becomes 1.5, and it is limited to the slider's range. The caption does not follow;
// callers set it with setCaption.
void PropertySlider::setValue(double value)
{
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(int(std::lround(value * m_scale)));
}

void PropertySlider::setCaption(const QString& text)
{
    m_caption->setText(text);
}

QString PropertySlider::caption() const
{
    return m_caption->text();
}

QString PropertySlider::captionFor(double value) const
{
    return SharedEditControls::SliderCaption(m_binding.prefix, value, m_binding.decimals, QLocale());
}

// Only a held thumb opens a drag. Arrow keys change the value with the slider not down, so each of
// their steps reaches the designer outside a drag.
void PropertySlider::changed(int)
{
    if (!m_context.mayAct(m_guard))
        return;
    EditControlsDesigner& designer = *m_context.designer();
    // The first value of a thumb drag opens the drag; a press that moves nothing records nothing.
    if (m_slider->isSliderDown() && !m_dragging) {
        m_dragging = true;
        designer.BeginSliderDrag();
    }
    m_binding.set(designer, value());
    // The caption is made from what the designer reports after the change, so it shows the value
    // held there even if that differs from the slider's position.
    setCaption(captionFor(m_binding.readBack(designer)));
}

// Release, hiding and destruction all lead here. The flag lets the first one end the drag and
// makes the others do nothing.
void PropertySlider::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (EditControlsDesigner* designer = m_context.designer())
        designer->EndSliderDrag();
}

void PropertySlider::hideEvent(QHideEvent* event)
{
    // A panel closed mid-drag still ends the drag, so the designer records again.
    endDrag();
    QWidget::hideEvent(event);
}

// ---- Fill and stroke ----

QStringList FillStyleNames(FillPanel panel)
{
    // The entry's text itself is what SetFillStyle receives, so rewording an entry changes the
    // value sent. A selection of several objects is offered no image fill.
    QStringList names{QStringLiteral("Solid"), QStringLiteral("Gradient")};
    if (panel != FillPanel::MultiSelection)
        names << QStringLiteral("Image");
    return names;
}

QStringList GradientDirectionNames()
{
    return {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Forward Diagonal"),
            QStringLiteral("Backward Diagonal")};
}

// As with the directions, the text and not the index goes to the setter, so the order affects only
// the display.
QStringList StrokeStyleNames()
{
    return {QStringLiteral("Solid"),           QStringLiteral("Dash"),          QStringLiteral("Dot"),
            QStringLiteral("Dash Dot"),        QStringLiteral("Dash Dot Dot"),  QStringLiteral("Long Dash"),
            QStringLiteral("Long Short Dash"), QStringLiteral("Very Long Dash")};
}

FillStrokeGroup::FillStrokeGroup(FillPanel panel, ControlContext context, QWidget* parent)
    : QWidget(parent), m_panel(panel), m_context(context)
{
    setObjectName(QStringLiteral("FlyoutContent"));
    // The guard is chosen per control. In the multi-selection panel, fill colour, stroke colour
    // and stroke thickness need only a designer, and so does the stroke colour in the text panel.
    // The remaining controls wait until the panel accepts changes.
    const ControlGuard A = ControlGuard::AcceptChanges;
    const ControlGuard R = ControlGuard::RootPageOnly;
    const bool multi = panel == FillPanel::MultiSelection;
    const bool text = panel == FillPanel::Text;

    cbFillStyle = TouchList(QStringLiteral("cbFillStyle"), QStringLiteral("Fill style"), this);
    cbFillColorLabel = PanelCaption(QStringLiteral("cbFillColorLabel"), QStringLiteral("Fill Color"), this);
    cbFillColor = TouchList(QStringLiteral("cbFillColor"), QStringLiteral("Fill colour"), this);
    GradientStartColorLabel =
        PanelCaption(QStringLiteral("GradientStartColorLabel"), QStringLiteral("Gradient Start Color"), this);
    cbStartColor = TouchList(QStringLiteral("cbStartColor"), QStringLiteral("Gradient start colour"), this);
    GradientEndColorLabel =
        PanelCaption(QStringLiteral("GradientEndColorLabel"), QStringLiteral("Gradient End Color"), this);
    cbEndColor = TouchList(QStringLiteral("cbEndColor"), QStringLiteral("Gradient end colour"), this);
    GradientDirectionLabel =
        PanelCaption(QStringLiteral("GradientDirectionLabel"), QStringLiteral("Gradient Direction"), this);
    cbGradientDirection = TouchList(QStringLiteral("cbGradientDirection"), QStringLiteral("Gradient direction"), this);
    cbGradientRatio = new PropertySlider(PropertySlider::GradientRatio(), context, A, this);
    cbGradientRatio->setObjectName(QStringLiteral("cbGradientRatio"));
    cbBorderStyleLabel = PanelCaption(QStringLiteral("cbBorderStyleLabel"), QStringLiteral("Stroke Style"), this);
    cbBorderStyle = TouchList(QStringLiteral("cbBorderStyle"), QStringLiteral("Stroke style"), this);
    cbBorderColorLabel = PanelCaption(QStringLiteral("cbBorderColorLabel"), QStringLiteral("Stroke Color"), this);
    cbBorderColor = TouchList(QStringLiteral("cbBorderColor"), QStringLiteral("Stroke colour"), this);
    BorderThickness = new PropertySlider(PropertySlider::StrokeThickness(), context, multi ? R : A, this);
    BorderThickness->setObjectName(QStringLiteral("BorderThickness"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelCaption(QString(), QStringLiteral("Fill Style"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbFillStyle, cbFillColorLabel, cbFillColor, GradientStartColorLabel, cbStartColor, GradientEndColorLabel,
             cbEndColor, GradientDirectionLabel, cbGradientDirection, cbGradientRatio, cbBorderStyleLabel,
             cbBorderStyle, cbBorderColorLabel, cbBorderColor, BorderThickness})
        layout->addWidget(w);

    // Not wired through wireText, because a new style also changes which controls are shown and
    // has to be announced to listeners.
    connect(cbFillStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_context.mayAct(ControlGuard::AcceptChanges) || index < 0)
            return;
        const QString style = cbFillStyle->itemText(index);
        m_context.designer()->SetFillStyle(style);
        // Has to follow the setter, since it reads the style back from the designer.
        SetGradientUIVisiblity();
        Q_EMIT FillStyleChanged(style);
    });
    wireColour(cbFillColor, multi ? R : A, &EditControlsDesigner::SetFillColor);
    wireColour(cbStartColor, A, &EditControlsDesigner::SetStartColor);
    wireColour(cbEndColor, A, &EditControlsDesigner::SetEndColor);
    wireText(cbGradientDirection, A, &EditControlsDesigner::SetGradientDirection);
    wireText(cbBorderStyle, A, &EditControlsDesigner::SetStrokeStyle);
    wireColour(cbBorderColor, (multi || text) ? R : A, &EditControlsDesigner::SetStrokeColor);
}

void FillStrokeGroup::wireText(QComboBox* list, ControlGuard guard,
                               void (EditControlsDesigner::*setter)(const QString&))
{
    connect(list, &QComboBox::currentIndexChanged, this, [this, list, guard, setter](int index) {
        // Index -1 means that the selection was cleared, which is no choice to send on.
        if (!m_context.mayAct(guard) || index < 0)
            return;
        (m_context.designer()->*setter)(list->itemText(index));
    });
}

// The colour comes from the item's data, where FillColourList puts it; the name beside it is for
// display only.
void FillStrokeGroup::wireColour(QComboBox* list, ControlGuard guard,
                                 void (EditControlsDesigner::*setter)(const QColor&))
{
    connect(list, &QComboBox::currentIndexChanged, this, [this, list, guard, setter](int index) {
        if (!m_context.mayAct(guard) || index < 0)
            return;
        (m_context.designer()->*setter)(list->itemData(index).value<QColor>());
    });
}

void FillStrokeGroup::FillColourList(QComboBox* list)
{
    // Filling selects nothing and reaches no setter.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const NamedColours::NamedColour& entry : NamedColours::All())
        list->addItem(swatch(entry.colour), entry.name, entry.colour);
    // A combo box selects the first item added to it when empty, so the selection has to be
    // removed again.
    list->setCurrentIndex(-1);
}

// An invalid colour clears the selection. Signals are not blocked here, so a changed index runs
// the wired handler, and its guard decides whether the setter is called.
void FillStrokeGroup::SelectColour(QComboBox* list, const QColor& colour)
{
    list->setCurrentIndex(colour.isValid() ? NamedColours::IndexOf(colour) : -1);
}

// findText gives -1 for a text that is not in the list, which leaves the list without a selection.
// Case has to match, so "solid" does not find "Solid".
void FillStrokeGroup::SelectText(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Leaves each list without a selection, so current values have to be selected after this call, not
// before it.
void FillStrokeGroup::FillLists()
{
    const auto fillTexts = [](QComboBox* list, const QStringList& texts) {
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(texts);
        list->setCurrentIndex(-1);
    };
    fillTexts(cbFillStyle, FillStyleNames(m_panel));
    fillTexts(cbGradientDirection, GradientDirectionNames());
    fillTexts(cbBorderStyle, StrokeStyleNames());
    for (QComboBox* list : {cbFillColor, cbStartColor, cbEndColor, cbBorderColor})
        FillColourList(list);
}

// The captions are listed with their lists because they are separate widgets and would otherwise
// stay behind alone. The ratio slider contains its own caption.
std::vector<QWidget*> FillStrokeGroup::gradientControls() const
{
    return {cbStartColor,           cbEndColor,
            cbGradientDirection,    cbGradientRatio,
            GradientDirectionLabel, GradientStartColorLabel,
            GradientEndColorLabel};
}

// Enabling and dimming of the fill colour are optional: when absent, the present state is kept.
// Gradient and texture visibility is applied on every call.
void FillStrokeGroup::apply(const SharedEditControls::FillVisibility& visibility)
{
    if (visibility.fillColorEnabled)
        cbFillColor->setEnabled(*visibility.fillColorEnabled);
    if (visibility.fillColorOpacity) {
        const bool unavailable = PanelFrame::IsUnavailable(*visibility.fillColorOpacity);
        PanelPage::SetUnavailable(cbFillColorLabel, unavailable);
        PanelPage::SetUnavailable(cbFillColor, unavailable);
    }
    for (QWidget* w : gradientControls())
        w->setVisible(visibility.gradientVisible);
    // A QPointer becomes null when its widget is deleted, so a control that has gone is skipped.
    for (const QPointer<QWidget>& w : textureControls)
        if (w)
            w->setVisible(visibility.textureVisible);
}

// Used after the user picks a style. Without a designer the controls are arranged as for a solid
// fill.
void FillStrokeGroup::SetGradientUIVisiblity()
{
    const QString style = m_context.designer() ? m_context.designer()->GetFillStyle() : QStringLiteral("Solid");
    apply(SharedEditControls::GradientUIVisibility(style, m_panel));
}

// Used when a panel loads. Unlike SetGradientUIVisiblity it also passes the number of selected
// objects to the rule, or 0 without a designer.
void FillStrokeGroup::SetGradientOptionVisiblity()
{
    EditControlsDesigner* designer = m_context.designer();
    const QString style = designer ? designer->GetFillStyle() : QStringLiteral("Solid");
    apply(SharedEditControls::GradientOptionVisibility(style, m_panel,
                                                       designer ? designer->GetSelectionObjectsCount() : 0));
}

} // namespace ApplicationSettings
