/*
 * Implements SheetPanelDesigner on top of one LabelPage, giving the sheet panels a window to
 * attach to, the label's current look, and the calls that apply a template or its background
 * picture.
 */
#pragma once
// The designer page as the sheet panels see it.

#include "panels/document/SheetPanelDesigner.h"

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class LabelPageSheetDesigner : public SheetPanelDesigner {
public:
    explicit LabelPageSheetDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}

    QWidget* WindowSource() override;
    void InitAll() override;
    void InitAllForCustomTemplate() override;
    void ClearUndoRedo() override;
    void SaveStateForUndo() override;
    QString GetLabelFillStyle() const override;
    QColor GetLabelBackgroundColor() const override;
    QColor GetLabelGradientStartColor() const override;
    QColor GetLabelGradientStopColor() const override;
    QString GetLabelGradientDirection() const override;
    double GetLabelGradientRatio() const override;
    double GetLabelFillOpacity() const override;
    QColor GetLabelStrokeColor() const override;
    QString GetLabelStrokeStyle() const override;
    double GetLabelStrokeThickness() const override;
    void SetTemplateBackgroundImageName(const QString& name) override;
    // All three pointers may be null: the properties panel passes nulls, together with an empty
    // picture name, when the applied background has no picture.
    void SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice> stream, std::shared_ptr<QImage> bitmap,
                                                      std::shared_ptr<QImage> rotatedBitmap) override;
    void Customize() override;

private:
    // A borrowed reference, never deleted here, so the page has to outlive the adapter.
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

} // namespace ApplicationSettings
