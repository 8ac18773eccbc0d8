#pragma once
// The barcode panel's controls as values, and the handlers that turn their changes into designer calls: the
// symbology change, the input sources with the delayed QR update, and the vCard grid. Widgets mirror this
// model; the model knows no widget, so every rule here is tested directly.

#include "panels/object/BarcodePanelDesigner.h"
#include "panels/object/VCardComposer.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace ApplicationSettings {

// One control's value. A change made while the handler is attached runs it, as a widget's signal would;
// setting the value it already has runs nothing.
template <typename T> class PanelControl {
public:
    const T& value() const { return m_value; }
    void set(const T& value)
    {
        if (value == m_value)
            return;
        m_value = value;
        if (attached && handler)
            handler();
    }
    // A programmatic change with the handler detached around it.
    void setSilently(const T& value) { m_value = value; }

    bool visible = true;
    bool enabled = true;
    bool attached = true;
    std::function<void()> handler;

private:
    T m_value{};
};

class BarcodePanelModel {
public:
    // The sizes of both size lists: 6 to 128, index i is size i + 6.
    static constexpr int FirstSize = 6;
    static constexpr int SizeCount = 123;
    // QR point sizes: 2 to 32, so that a QR code fits labels an inch high; a drawn QR code takes the size that
    // fills its box, which may lie between them.
    static constexpr int FirstPointSize = 2;
    static constexpr int PointSizeCount = 31;

    BarcodePanelModel(BarcodePanelDesigner* rootPage, Rad::Iviru::Util::XSingleton& state);

    // The items of the QR level and mask lists, which cbxECC and cbxMask index.
    static const QStringList& EccItems();
    static const QStringList& MaskItems();

    // ---- Controls ----
    QStringList barcodeNames; // cbBarcode items
    PanelControl<int> cbBarcode; // selected index
    PanelControl<QString> TextBoxText;
    bool textReadOnly = false; // with its light grey background; editable boxes are white
    int textMaxLength = 100;
    bool textAcceptsReturn = false;
    bool textWrapping = false;
    int textHeight = 32;
    QString InputLabel = QStringLiteral("Input");
    QStringList typeNames; // cbType items
    PanelControl<int> cbType;
    bool HRTContainerVisible = true;
    bool ExtendedLabelVisible = false;
    PanelControl<bool> cbEmbedded;
    PanelControl<bool> cbCheckDigit;
    QStringList textFonts{QStringLiteral("Arial")}; // cbxFont items; "Arial" first
    PanelControl<int> cbxFont;
    QStringList barcodeFonts; // cbFont items: short family names
    PanelControl<int> cbFont;
    int textSizeCount = SizeCount; // items of cbxFontSize and cbFontSize; an empty list is left alone
    int barSizeCount = SizeCount;
    PanelControl<int> cbxFontSize;
    PanelControl<int> cbFontSize;
    PanelControl<QColor> cbxFontColor; // human-readable text colour
    PanelControl<QColor> cbFontColor; // bar colour
    PanelControl<QColor> cbgFontColor; // background
    bool VCARDNAMEGRIDVisible = false;
    VCardFields vCardBoxes;
    // Captions and QR-only controls the symbology decides.
    QString HRTLabel = QStringLiteral("Human Readable Text");
    QString FontLabel = QStringLiteral("Font");
    QString HRTFontLabel = QStringLiteral("Font");
    QString HRTColorLabel = QStringLiteral("Text Color");
    bool FontSizeLabelVisible = true;
    bool HRTFontSizeLabelVisible = true;
    bool cbPointSizeVisible = false;
    bool cbxECCVisible = false;
    bool cbxMaskVisible = false;
    int cbxECC = -1; // QR level index, "L - 7%" .. "H - 30%"
    int cbxMask = -1; // QR mask index, "0" .. "7", "Auto" at 8
    int cbPointSize = -1; // index i is point size i + 2
    QString PointSizeShown; // the one QR code's size when it is none of the list's, such as "3.31"
    bool cbTypeEnabled = true;
    bool acceptChanges = false;
    // Position, size and background opacity; "--" in the boxes for several objects.
    QString XText, YText, WidthText, HeightText;
    double FillOpacity = 1.0;
    QString FillOpacityCaption = QStringLiteral("Background Opacity");

    // ---- Loading ----
    // Fills every control from the selection with undo recording off and every handler detached: one object
    // shows its values, several show neutral ones. Clears a pending QR update left by an earlier panel.
    void pageRoot_Loaded(const QLocale& locale);

    // ---- Symbology change ----
    void cbBarcode_SelectionChanged_1();
    void ResetBarcode();
    void ResetBarcodeForInit();
    void SetupFontComboBox(const QString& symbology);
    void SetQRBarcodeUI();
    void SetQRBarcodeMultiObjectsUI();

    // ---- Input sources ----
    void AddAllItemsWithoutvCard();
    void AddAllItemsWithoutvCardForInit();
    void AddQRItems();
    void LoadQRInformation();
    // The user picking a QR level, mask or point size (index into its list; -1 is no selection and ignored).
    // Unlike the data, these apply at once, one undo state each.
    void cbxECC_SelectionChanged(int index);
    void cbxMask_SelectionChanged(int index);
    void cbPointSize_SelectionChanged(int index);
    void cbType_SelectionChanged_1();
    void TextBoxText_TextChanged_1();
    // The panel's closing, on whichever path it closes: applies the delayed QR data and always clears
    // XSingleton.QRDelayUpdateBusy.
    void Page_Unloaded();

    // ---- vCard grid ----
    void vCardTextBox_TextChanged();
    void SetQRInfoFromTextFields();
    void SetvCardBox(VCardBox box, const QString& text); // the user typing into one box
    void OnvCardEvents() { m_vCardAttached = true; }
    void OffvCardEvents() { m_vCardAttached = false; }

    QString selectedBarcodeName() const;
    QString selectedTypeName() const;

private:
    void fillSourceList(bool resetMode);
    void setDataBoxLook(bool editable);
    void setTextBoxSilently(const QString& text);
    void selectSizes(int textSize, int barSize);

    BarcodePanelDesigner* rootPage;
    Rad::Iviru::Util::XSingleton& m_state;
    bool m_vCardAttached = true;
    QString vCardText;
};

} // namespace ApplicationSettings
