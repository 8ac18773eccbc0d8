#pragma once
// What the barcode panel needs of the designer page: its setters, which apply to every selected object and
// record one undo state each while XSingleton.SaveUndoState is set, and a few selection queries. The designer
// page implements it; the panel logic depends on nothing else of the designer.

#include "app/state/ListItemVO.h"

#include <QColor>
#include <QString>

#include <memory>

namespace ApplicationSettings {

class BarcodePanelDesigner {
public:
    virtual ~BarcodePanelDesigner() = default;

    virtual void SetBarcodeName(const QString& name) = 0;
    virtual void SetBarcodeEmbedded(int embedded) = 0;
    virtual void SetBarcodeCheck(int check) = 0;
    virtual void SetBarcodeFont(const QString& family) = 0;
    virtual void SetBarcodeFontSize(double size) = 0;
    virtual void SetBarcodeFontColor(const QColor& color) = 0;
    virtual void SetFont(const QString& family) = 0;
    virtual void SetFontSize(double size) = 0;
    virtual void SetFontColor(const QColor& color) = 0;
    virtual void SetFillColor(const QColor& color) = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetvCardText(const QString& text) = 0;
    virtual void SetTextType(std::shared_ptr<Rad::Iviru::Value::TextTypeVO> type) = 0;

    virtual int GetSelectionObjectsCount() const = 0;
    // True also when nothing is selected.
    virtual bool GetSelectionObjectsAllQRCode() const = 0;
    // The input source of the first selected object; null when none is selected or it has none.
    virtual std::shared_ptr<Rad::Iviru::Value::TextTypeVO> FirstSelectedTextType() const = 0;
    // The data text, QR level and mask names of the first selected object; null texts when none is selected.
    virtual QString FirstSelectedText() const = 0;
    virtual QString FirstSelectedECC() const = 0;
    virtual QString FirstSelectedMask() const = 0;
};

} // namespace ApplicationSettings
