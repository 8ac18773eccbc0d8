#pragma once
// The shared edit controls' designer calls on the real designer page, through its property bridge. A slider
// drag becomes the page's drag form of its setters.

#include "panels/object/EditControlsDesigner.h"

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class LabelPageEditDesigner : public EditControlsDesigner {
public:
    explicit LabelPageEditDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}

    void SetWidth(double value) override;
    void SetHeight(double value) override;
    void SetFillOpacity(double value) override;
    void SetStrokeThickness(double value) override;
    void SetGradientRatio(double value) override;
    void SetFillStyle(const QString& value) override;
    void SetFillColor(const QColor& value) override;
    void SetStartColor(const QColor& value) override;
    void SetEndColor(const QColor& value) override;
    void SetGradientDirection(const QString& value) override;
    void SetStrokeStyle(const QString& value) override;
    void SetStrokeColor(const QColor& value) override;

    double GetFillOpacity() const override;
    double GetStrokeThickness() const override;
    double GetGradientRatio() const override;
    QString GetFillStyle() const override;
    int GetSelectionObjectsCount() const override;

    void BeginSliderDrag() override;
    void EndSliderDrag() override;

protected:
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

} // namespace ApplicationSettings
