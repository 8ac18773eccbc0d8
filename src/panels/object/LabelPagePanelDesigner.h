#pragma once
// Everything the barcode panel calls on the real designer page: the shared edit controls' setters and the
// barcode setters and selection queries, each through the page's property bridge.

#include "panels/object/BarcodePanelDesigner.h"
#include "panels/object/LabelPageEditDesigner.h"

namespace ApplicationSettings {

class LabelPagePanelDesigner : public LabelPageEditDesigner, public BarcodePanelDesigner {
public:
    explicit LabelPagePanelDesigner(Rad::Iviru::XCanvas::LabelPage& page) : LabelPageEditDesigner(page) {}

    void SetBarcodeName(const QString& name) override;
    void SetBarcodeEmbedded(int embedded) override;
    void SetBarcodeCheck(int check) override;
    void SetBarcodeFont(const QString& family) override;
    void SetBarcodeFontSize(double size) override;
    void SetBarcodeFontColor(const QColor& color) override;
    void SetFont(const QString& family) override;
    void SetFontSize(double size) override;
    void SetFontColor(const QColor& color) override;
    void SetFillColor(const QColor& color) override; // one setter for both interfaces
    void SetText(const QString& text) override;
    void SetvCardText(const QString& text) override;
    void SetTextType(std::shared_ptr<Rad::Iviru::Value::TextTypeVO> type) override;
    void SetECC(const QString& level) override;
    void SetMask(const QString& mask) override;
    void SetBarcodePointSize(double size) override;

    int GetSelectionObjectsCount() const override;
    bool GetSelectionObjectsAllQRCode() const override;
    std::shared_ptr<Rad::Iviru::Value::TextTypeVO> FirstSelectedTextType() const override;
    QString FirstSelectedText() const override;
    QString FirstSelectedECC() const override;
    QString FirstSelectedMask() const override;
    std::shared_ptr<const Rad::Iviru::XCanvas::XShape> FirstSelectedObject() const override;
};

} // namespace ApplicationSettings
