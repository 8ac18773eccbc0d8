#pragma once
// The barcode panel: symbology, check digit, bar font, size and colours, the data box with its input source,
// the QR options and the vCard boxes, the human-readable text group, background and size. The widgets mirror
// BarcodePanelModel: a user change sets the model's control (which runs its handler), and the widgets are
// filled from the model again afterwards, with their signals blocked.

#include "panels/object/BarcodePanelModel.h"
#include "panels/object/PanelPage.h"

#include <QPlainTextEdit>

#include <map>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace ApplicationSettings {

class DimensionsGroup;
class EditControlsDesigner;
class PropertySlider;

// The data box: plain text without line breaks, at most a given number of characters.
class DataBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DataBox(QWidget* parent = nullptr);
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    QString text() const { return toPlainText(); }
    // Keeps the cursor where it is when the text does not change.
    void setText(const QString& text);

Q_SIGNALS:
    void textEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
    int m_maxLength = 100;
};

class RivozadEdapertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    RivozadEdapertiesFlyout(BarcodePanelDesigner* barcodeDesigner, EditControlsDesigner* editDesigner,
                            QWidget* windowSource);
    ~RivozadEdapertiesFlyout() override;

    BarcodePanelModel& Model() { return m_model; }
    // The symbologies offered: the model's list, kept to the names the barcode object draws.
    QStringList OfferedSymbologies() const;

    // ---- Controls ----
    QLabel* SymbologyCaption;
    QComboBox* cbBarcode;
    QCheckBox* cbCheckDigit;
    QLabel* FontLabel;
    QComboBox* cbFont;
    QComboBox* cbPointSize;
    QLabel* FontSizeLabel;
    QComboBox* cbFontSize;
    QLabel* BarcodeColorLabel;
    QComboBox* cbFontColor;
    QLabel* ExtendedLabel;
    QCheckBox* cbEmbedded;
    QLabel* InputLabel;
    DataBox* TextBoxText;
    QComboBox* cbType;
    QWidget* VCARDNAMEGRID;
    std::map<VCardBox, QLineEdit*> vCardBoxes;
    QWidget* HRTContainer;
    QLabel* HRTLabel;
    QLabel* HRTFontLabel;
    QComboBox* cbxFont;
    QComboBox* cbxECC;
    QLabel* HRTFontSizeLabel;
    QComboBox* cbxFontSize;
    QLabel* HRTColorLabel;
    QComboBox* cbxFontColor;
    QComboBox* cbxMask;
    QComboBox* cbgFontColor;
    PropertySlider* FillOpacity;
    DimensionsGroup* Dimensions;

protected:
    void pageRoot_Loaded() override;
    void Unloaded() override;
    void SetupDynamicFlyout() override;

public:
    void ApplyPending() override;

protected:
private:
    void buildBarcodeGrid();
    void buildDataGroup();
    void buildVCardGrid();
    void buildTextGroup();
    void buildBackgroundAndSize();
    void wire();
    // After every model handler: the widgets show the model again, reaching no handler.
    void refresh();
    void user(const std::function<void()>& change);

    QGridLayout* m_barcodeGrid = nullptr;
    BarcodePanelModel m_model;
    EditControlsDesigner* m_editDesigner;
    bool m_refreshing = false;
};

} // namespace ApplicationSettings
