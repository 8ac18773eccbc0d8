#pragma once
// What the shared edit controls (size boxes, sliders, the fill-and-stroke group) need of the designer page:
// the setters they call, the values the sliders read back, and the drag form of the setters. Each setter
// applies to every selected object and records one undo state; between BeginSliderDrag and EndSliderDrag the
// setters apply without recording and the end records once.

#include <QColor>
#include <QString>

namespace ApplicationSettings {

class EditControlsDesigner {
public:
    virtual ~EditControlsDesigner() = default;

    virtual void SetWidth(double value) = 0;
    virtual void SetHeight(double value) = 0;
    virtual void SetFillOpacity(double value) = 0;
    virtual void SetStrokeThickness(double value) = 0;
    virtual void SetGradientRatio(double value) = 0;
    virtual void SetFillStyle(const QString& value) = 0;
    virtual void SetFillColor(const QColor& value) = 0;
    virtual void SetStartColor(const QColor& value) = 0;
    virtual void SetEndColor(const QColor& value) = 0;
    virtual void SetGradientDirection(const QString& value) = 0;
    virtual void SetStrokeStyle(const QString& value) = 0;
    virtual void SetStrokeColor(const QColor& value) = 0;

    // The first selected object's values, or the getters' defaults when nothing is selected.
    virtual double GetFillOpacity() const = 0;
    virtual double GetStrokeThickness() const = 0;
    virtual double GetGradientRatio() const = 0;
    virtual QString GetFillStyle() const = 0;
    virtual int GetSelectionObjectsCount() const = 0;

    virtual void BeginSliderDrag() = 0;
    virtual void EndSliderDrag() = 0;
};

} // namespace ApplicationSettings
