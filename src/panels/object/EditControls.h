#pragma once
// The edit controls several property panels share, as widgets: the width and height boxes with their bounds
// and colouring, sliders that record one undo state per user action (a drag records once, at its end), and
// the fill-and-stroke group with its visibility routines. Each control calls one designer setter; a control
// whose guard includes acceptChanges does nothing while its panel is filling itself.

#include "panels/object/SharedEditControls.h"

#include <QColor>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QSlider;

namespace ApplicationSettings {

class EditControlsDesigner;
class PanelPage;

// Touch-sized pieces every panel builds from: a list with its tooltip, and a wrapping caption.
inline constexpr int TouchHeight = 44;
QComboBox* TouchList(const QString& name, const QString& tip, QWidget* parent);
QLabel* PanelCaption(const QString& name, const QString& text, QWidget* parent);

// Which panel state a handler waits for: the designer alone ("R"), or also the panel's acceptChanges ("A").
enum class ControlGuard { RootPageOnly, AcceptChanges };

// Answers whether a handler may act now: a designer is set and, for the AcceptChanges guard, the panel
// accepts changes.
class ControlContext {
public:
    ControlContext(EditControlsDesigner* designer, const PanelPage* panel) : m_designer(designer), m_panel(panel) {}
    EditControlsDesigner* designer() const { return m_designer; }
    bool mayAct(ControlGuard guard) const;

private:
    EditControlsDesigner* m_designer;
    const PanelPage* m_panel;
};

// Typing in a box is one user action, as a slider drag is: from the first change the designer applies the
// values without recording (`begin`), and records once (`end`) when the box loses the keyboard, Return is
// pressed in a one-line box, a command key or a click elsewhere comes, or the box goes away. So "540" is one
// undo state, not three that replay "5" and "54".
class EditGrouping : public QObject {
public:
    EditGrouping(QWidget* box, std::function<void()> begin, std::function<void()> end, bool endsOnReturn);
    ~EditGrouping() override;
    // Called before each change the box applies.
    void changing();
    void finish();
    bool open() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_box;
    std::function<void()> m_begin;
    std::function<void()> m_end;
    bool m_endsOnReturn;
    bool m_open = false;
};

// WidthTextBox / HeightTextBox: a typed size from 0.1 to twice the label's side is applied; anything else
// turns the text dark red and changes nothing.
class SizeBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Axis { Width, Height };
    SizeBox(Axis axis, ControlContext context, ControlGuard guard, QWidget* parent = nullptr);
    ~SizeBox() override;

    QColor textColor() const;
    // "--" for several objects; signals of the box are the caller's to block.
    void showValue(const QString& text) { setText(text); }

private:
    void changed(const QString& text);
    void setTextColor(const QColor& colour);

    Axis m_axis;
    ControlContext m_context;
    ControlGuard m_guard;
    EditGrouping* m_grouping;
};

// A captioned slider over a double range. A value the user sets calls the setter, then the caption shows the
// value read back. A drag of the thumb is one action: the designer applies its values without recording and
// records once when the thumb is let go (or the slider goes away mid-drag).
class PropertySlider : public QWidget {
    Q_OBJECT
public:
    // What the slider edits: its caption, range and step, and the designer setter and getter.
    struct Binding {
        QString prefix; // "Fill Opacity - "
        int decimals = 1; // of the caption
        double minimum = 0;
        double maximum = 1;
        double step = 0.1;
        std::function<void(EditControlsDesigner&, double)> set;
        std::function<double(const EditControlsDesigner&)> readBack;
    };
    PropertySlider(Binding binding, ControlContext context, ControlGuard guard, QWidget* parent = nullptr);
    ~PropertySlider() override;

    static Binding FillOpacity(const QString& prefix);
    static Binding StrokeThickness(double maximum = 20);
    static Binding GradientRatio();

    double value() const;
    // Programmatic: moves the thumb without calling the setter (the caption is the caller's).
    void setValue(double value);
    void setCaption(const QString& text);
    QString caption() const;
    // The caption for a value: prefix and the value in the panel's culture.
    QString captionFor(double value) const;
    QSlider* slider() const { return m_slider; }
    QLabel* captionLabel() const { return m_caption; }
    bool dragging() const { return m_dragging; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void changed(int position);
    void endDrag();

    Binding m_binding;
    ControlContext m_context;
    ControlGuard m_guard;
    QLabel* m_caption;
    QSlider* m_slider;
    double m_scale;
    bool m_dragging = false;
};

// The fill-and-stroke group: fill style, fill colour, gradient start and end colours, direction and ratio,
// stroke style, colour and thickness, each wired to its setter with the guard of its panel.
class FillStrokeGroup : public QWidget {
    Q_OBJECT
public:
    FillStrokeGroup(SharedEditControls::FillPanel panel, ControlContext context, QWidget* parent = nullptr);

    // Empties and refills every list, selecting nothing and calling no setter.
    void FillLists();
    static void FillColourList(QComboBox* list);
    static void SelectColour(QComboBox* list, const QColor& colour);
    static void SelectText(QComboBox* list, const QString& text);

    void SetGradientUIVisiblity();
    void SetGradientOptionVisiblity();
    // Controls that show only for the texture fill (the shape panel adds its own).
    std::vector<QPointer<QWidget>> textureControls;

    QComboBox* cbFillStyle;
    QLabel* cbFillColorLabel;
    QComboBox* cbFillColor;
    QLabel* GradientStartColorLabel;
    QComboBox* cbStartColor;
    QLabel* GradientEndColorLabel;
    QComboBox* cbEndColor;
    QLabel* GradientDirectionLabel;
    QComboBox* cbGradientDirection;
    PropertySlider* cbGradientRatio;
    QLabel* cbBorderStyleLabel;
    QComboBox* cbBorderStyle;
    QLabel* cbBorderColorLabel;
    QComboBox* cbBorderColor;
    PropertySlider* BorderThickness;

    std::vector<QWidget*> gradientControls() const;

Q_SIGNALS:
    // After the fill style setter ran (the shape panel shows its texture file then).
    void FillStyleChanged(const QString& style);

private:
    void apply(const SharedEditControls::FillVisibility& visibility);
    void wireText(QComboBox* list, ControlGuard guard, void (EditControlsDesigner::*setter)(const QString&));
    void wireColour(QComboBox* list, ControlGuard guard, void (EditControlsDesigner::*setter)(const QColor&));

    SharedEditControls::FillPanel m_panel;
    ControlContext m_context;
};

// The texts of the lists, in list order.
QStringList FillStyleNames(SharedEditControls::FillPanel panel);
QStringList GradientDirectionNames();
QStringList StrokeStyleNames();

} // namespace ApplicationSettings
