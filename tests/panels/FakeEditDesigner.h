#pragma once
// A stand-in for the designer page behind the shared edit controls: it records every setter call ("name
// value"), keeps the values the sliders read back, and counts undo states as the page would record them (one
// per setter call, none inside a slider drag, one at the end of a drag that changed something).

#include "panels/object/EditControlsDesigner.h"

#include <QStringList>

namespace panelstesting {

class FakeEditDesigner : public ApplicationSettings::EditControlsDesigner {
public:
    QStringList calls;
    int undoStates = 0;
    int drags = 0;
    int selected = 1;
    QString fillStyle = QStringLiteral("Solid");
    double fillOpacity = 1.0, strokeThickness = 2.0, gradientRatio = 50;

    void SetWidth(double v) override { record("SetWidth", QString::number(v)); }
    void SetHeight(double v) override { record("SetHeight", QString::number(v)); }
    void SetFillOpacity(double v) override { fillOpacity = v, record("SetFillOpacity", QString::number(v)); }
    void SetStrokeThickness(double v) override
    {
        strokeThickness = v, record("SetStrokeThickness", QString::number(v));
    }
    void SetGradientRatio(double v) override { gradientRatio = v, record("SetGradientRatio", QString::number(v)); }
    void SetFillStyle(const QString& v) override { fillStyle = v, record("SetFillStyle", v); }
    void SetFillColor(const QColor& v) override { record("SetFillColor", v.name(QColor::HexArgb)); }
    void SetStartColor(const QColor& v) override { record("SetStartColor", v.name(QColor::HexArgb)); }
    void SetEndColor(const QColor& v) override { record("SetEndColor", v.name(QColor::HexArgb)); }
    void SetGradientDirection(const QString& v) override { record("SetGradientDirection", v); }
    void SetStrokeStyle(const QString& v) override { record("SetStrokeStyle", v); }
    void SetStrokeColor(const QColor& v) override { record("SetStrokeColor", v.name(QColor::HexArgb)); }

    double GetFillOpacity() const override { return fillOpacity; }
    double GetStrokeThickness() const override { return strokeThickness; }
    double GetGradientRatio() const override { return gradientRatio; }
    QString GetFillStyle() const override { return fillStyle; }
    int GetSelectionObjectsCount() const override { return selected; }

    void BeginSliderDrag() override
    {
        ++drags;
        m_drag = true;
        m_dragChanged = false;
    }
    void EndSliderDrag() override
    {
        m_drag = false;
        if (m_dragChanged)
            ++undoStates;
    }
    bool inDrag() const { return m_drag; }

private:
    void record(const char* name, const QString& value)
    {
        calls << QStringLiteral("%1 %2").arg(QLatin1String(name), value);
        if (m_drag)
            m_dragChanged = true;
        else
            ++undoStates;
    }
    bool m_drag = false;
    bool m_dragChanged = false;
};

} // namespace panelstesting
