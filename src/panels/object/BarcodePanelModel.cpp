/*
 * Holds what the barcode panel shows, without widgets, and passes the user's changes to the
 * designer page. pageRoot_Loaded fills the controls from the selected object while their handlers
 * are detached; after that the handlers set in the constructor forward edits. A new symbology
 * resets the source list and the defaults first and sets the barcode name last. Text typed for QR
 * codes is just marked in the shared QRDelayUpdateBusy flag and written by Page_Unloaded. The
 * shared SaveUndoState flag is switched off around changes of several steps, so that they do not
 * leave an undo state per step.
 */
#include "panels/object/BarcodePanelModel.h"

#include "app/state/XSingleton.h"

#include "canvas/XShape.h"
#include "panels/object/BarcodeInputSources.h"
#include "panels/object/SharedEditControls.h"
#include "panels/object/SymbologyDefaults.h"
#include <algorithm>
#include <cmath>

namespace ApplicationSettings {

namespace {

using Rad::Iviru::Value::TextTypeVO;

// These texts are shown, passed to SetECC and compared with the object's stored level, so a
// changed spelling would no longer match stored levels.
const QStringList EccNames{QStringLiteral("L - 7%"), QStringLiteral("M - 15%"), QStringLiteral("Q - 25%"),
                           QStringLiteral("H - 30%")};
// The masks 0 to 7 sit at the index of their own number and "Auto" at 8, the index the loading
// code falls back to.
const QStringList MaskNames{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                            QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("Auto")};

QString itemAt(const QStringList& items, int index)
{
    // The null text for an index such as -1 is what the handlers test with isNull to see that
    // nothing is selected.
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

// Detaches a control's handler for a scope and restores it afterwards, whatever the scope does; nested
// scopes leave a handler detached by an outer one detached.
template <typename T> class Detached {
public:
    explicit Detached(PanelControl<T>& control) : m_control(control), m_was(control.attached)
    {
        m_control.attached = false;
    }
    ~Detached() { m_control.attached = m_was; }
    // A copy's destructor would restore the flag a second time, possibly after the scope had
    // ended.
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

private:
    PanelControl<T>& m_control;
    bool m_was;
};

} // namespace

// The page may be null, which is why the handlers check it. They capture this, so the model has to
// stay at its address while they can run.
BarcodePanelModel::BarcodePanelModel(BarcodePanelDesigner* page, Rad::Iviru::Util::XSingleton& state)
    : barcodeNames(Symbology::Names()), rootPage(page), m_state(state)
{
    // Index -1 stands for no selection; the lists start that way before they have a handler.
    for (PanelControl<int>* list : {&cbBarcode, &cbType, &cbxFont, &cbFont, &cbxFontSize, &cbFontSize})
        list->setSilently(-1);
    cbEmbedded.visible = false;
    cbBarcode.handler = [this] { cbBarcode_SelectionChanged_1(); };
    cbType.handler = [this] { cbType_SelectionChanged_1(); };
    TextBoxText.handler = [this] { TextBoxText_TextChanged_1(); };
    cbEmbedded.handler = [this] {
        if (!rootPage)
            return;
        rootPage->SetBarcodeEmbedded(cbEmbedded.value() ? 1 : 0);
        // The embedding font draws the digits itself, so the separate text settings go away with it.
        HRTContainerVisible = !cbEmbedded.value();
    };
    cbCheckDigit.handler = [this] {
        if (rootPage)
            rootPage->SetBarcodeCheck(cbCheckDigit.value() ? 1 : 0);
    };
    cbxFont.handler = [this] {
        // cbxFont and cbxFontSize set the font of the text, cbFont and cbFontSize that of the
        // bars.
        if (rootPage && !itemAt(textFonts, cbxFont.value()).isNull())
            rootPage->SetFont(itemAt(textFonts, cbxFont.value()));
    };
    cbFont.handler = [this] {
        if (rootPage && !itemAt(barcodeFonts, cbFont.value()).isNull())
            rootPage->SetBarcodeFont(itemAt(barcodeFonts, cbFont.value()));
    };
    cbxFontSize.handler = [this] {
        if (rootPage && cbxFontSize.value() >= 0)
            rootPage->SetFontSize(cbxFontSize.value() + FirstSize);
    };
    cbFontSize.handler = [this] {
        if (rootPage && cbFontSize.value() >= 0)
            rootPage->SetBarcodeFontSize(cbFontSize.value() + FirstSize);
    };
    cbxFontColor.handler = [this] {
        if (rootPage)
            rootPage->SetFontColor(cbxFontColor.value());
    };
    cbFontColor.handler = [this] {
        if (rootPage)
            rootPage->SetBarcodeFontColor(cbFontColor.value());
    };
    cbgFontColor.handler = [this] {
        if (rootPage)
            rootPage->SetFillColor(cbgFontColor.value());
    };
}

const QStringList& BarcodePanelModel::EccItems()
{
    return EccNames;
}

const QStringList& BarcodePanelModel::MaskItems()
{
    return MaskNames;
}

QString BarcodePanelModel::selectedBarcodeName() const
{
    return itemAt(barcodeNames, cbBarcode.value());
}

QString BarcodePanelModel::selectedTypeName() const
{
    return itemAt(typeNames, cbType.value());
}

// ---- Symbology change ----

void BarcodePanelModel::cbBarcode_SelectionChanged_1()
{
    // Recording stays off from before the source-list reset until the symbology itself is set, so that the
    // whole change, the reset's source and data changes included, is the one undo state SetBarcodeName records.
    m_state.SaveUndoState = false;
    ResetBarcode();
    const QString name = selectedBarcodeName();
    const auto defaults = Symbology::DefaultsFor(name);
    // The source list has been reset by now even if there is no symbology to set. Recording has to
    // be switched on again on this way out too, or later edits would leave no undo state.
    if (name.isNull() || !rootPage || !defaults) {
        m_state.SaveUndoState = true;
        return;
    }
    // These use set and not setSilently, so that the attached handlers carry the defaults on to
    // the selected objects.
    cbxFont.set(0);
    cbxFontColor.set(QColor(Qt::black));
    cbFontColor.set(QColor(Qt::black));
    // The list's Transparent (white of no alpha), so that the background list shows it selected.
    cbgFontColor.set(QColor::fromRgba(0x00FFFFFFu));
    if (name == Symbology::QrCode) {
        ExtendedLabelVisible = false;
        HRTContainerVisible = true;
        cbEmbedded.visible = false;
        cbEmbedded.set(false);
        rootPage->SetBarcodeEmbedded(0);
        cbCheckDigit.enabled = false;
        cbCheckDigit.set(false);
        // Replaces the transparent background chosen above: a QR code gets opaque white.
        cbgFontColor.set(QColor(Qt::white));
        SetQRBarcodeUI();
        rootPage->SetTextType(std::make_shared<TextTypeVO>(InputSources::Keyboard));
        TextBoxText.set(InputSources::Placeholder);
    } else {
        TextBoxText.set(defaults->data);
        HRTContainerVisible = !defaults->embedded;
        ExtendedLabelVisible = defaults->embedded;
        cbEmbedded.visible = defaults->embedded;
        if (defaults->embedded) {
            rootPage->SetBarcodeEmbedded(1);
            cbEmbedded.set(true);
        } else {
            cbEmbedded.set(false);
            rootPage->SetBarcodeEmbedded(0);
        }
        cbCheckDigit.set(defaults->checkDigit);
        cbCheckDigit.enabled = defaults->checkDigitEnabled;
        selectSizes(defaults->textSize, defaults->barSize);
        SetupFontComboBox(name);
    }
    // Switched on just before SetBarcodeName, which makes that call the one that records.
    m_state.SaveUndoState = true;
    rootPage->SetBarcodeName(name);
}

void BarcodePanelModel::selectSizes(int textSize, int barSize)
{
    // A default size of 0 leaves the list as it is, and so does an empty list, where no index
    // would be valid.
    if (textSize > 0 && textSizeCount > 0)
        cbxFontSize.set(textSize - FirstSize);
    if (barSize > 0 && barSizeCount > 0)
        cbFontSize.set(barSize - FirstSize);
}

namespace {

// Undoes the look SetQRBarcodeUI gives the shared controls. A caption or visibility newly changed
// there needs its counterpart here, or it would stay after a switch to another symbology.
void resetCaptions(BarcodePanelModel& m)
{
    m.VCARDNAMEGRIDVisible = false;
    m.cbFont.visible = true;
    m.HRTLabel = QStringLiteral("Human Readable Text");
    m.cbxFont.visible = m.cbxFontColor.visible = m.cbxFontSize.visible = true;
    m.FontSizeLabelVisible = true;
    m.cbFontSize.visible = true;
    m.cbPointSizeVisible = false;
    m.FontLabel = QStringLiteral("Font");
    m.cbxECCVisible = false;
    m.HRTFontLabel = QStringLiteral("Font");
    m.cbxMaskVisible = false;
    m.HRTColorLabel = QStringLiteral("Text Color");
    m.HRTFontSizeLabelVisible = true;
    m.textAcceptsReturn = false;
    // For a QR code the length limit, height and input label are left to SetQRBarcodeUI, which
    // sets them itself; wrapping is not set there and is therefore chosen in both branches here.
    if (m.selectedBarcodeName() != Symbology::QrCode) {
        m.textMaxLength = 100;
        m.textHeight = 32;
        m.InputLabel = QStringLiteral("Input");
        m.textWrapping = false;
    } else {
        m.textWrapping = true;
    }
}

} // namespace

void BarcodePanelModel::ResetBarcode()
{
    // This may write a new source and text to the selected objects, so the caller switches
    // recording off first.
    AddAllItemsWithoutvCard();
    resetCaptions(*this);
    cbCheckDigit.enabled = true;
}

void BarcodePanelModel::ResetBarcodeForInit()
{
    // The loading variant leaves the objects untouched. It also leaves the check digit box alone,
    // because pageRoot_Loaded has already set whether it can be changed.
    AddAllItemsWithoutvCardForInit();
    resetCaptions(*this);
}

void BarcodePanelModel::SetupFontComboBox(const QString& symbology)
{
    // Without an entry of exactly this family the loop selects nothing and the bar font stays as
    // it was.
    const QString family = Symbology::PredictBarcodeFotName(symbology);
    for (int i = 0; i < barcodeFonts.size(); ++i) {
        if (barcodeFonts.at(i) == family)
            cbFont.set(i);
    }
}

void BarcodePanelModel::SetQRBarcodeMultiObjectsUI()
{
    // One routine serves both cases, as SetQRBarcodeUI counts the selected objects itself.
    SetQRBarcodeUI();
}

// Reuses the places of the font controls: point size takes that of the bar font, error correction
// that of the text font, and the mask that of the text color.
void BarcodePanelModel::SetQRBarcodeUI()
{
    AddQRItems();
    cbFont.visible = false;
    FontSizeLabelVisible = false;
    cbFontSize.visible = false;
    cbxFont.visible = cbxFontSize.visible = cbxFontColor.visible = false;
    HRTFontSizeLabelVisible = false;
    HRTLabel = QStringLiteral("QR Code - Advance Properties");
    FontLabel = QStringLiteral("Point Size");
    cbPointSizeVisible = true;
    HRTFontLabel = QStringLiteral("Error Correction Level");
    cbxECCVisible = true;
    HRTColorLabel = QStringLiteral("Mask");
    cbxMaskVisible = true;
    cbCheckDigit.set(false);
    cbCheckDigit.enabled = false;
    textMaxLength = 200;
    textAcceptsReturn = false;
    textHeight = 100;
    InputLabel = QStringLiteral("Input (max 200) - The barcode input will be updated when this dialog is closed.");
    // One object has a level, a mask and perhaps a card to show. Several may differ, so nothing is
    // selected for them.
    if (rootPage && rootPage->GetSelectionObjectsCount() == 1) {
        LoadQRInformation();
    } else {
        Detached<int> type(cbType);
        cbType.setSilently(-1);
        cbxECC = -1;
        cbxMask = -1;
        VCARDNAMEGRIDVisible = false;
    }
}

// ---- Input sources ----

void BarcodePanelModel::setDataBoxLook(bool editable)
{
    textReadOnly = !editable;
}

void BarcodePanelModel::setTextBoxSilently(const QString& text)
{
    // With the handler attached, a text the panel fills in would be taken for typing: it would be
    // sent to the page or marked as a pending QR edit.
    Detached<QString> box(TextBoxText);
    TextBoxText.set(text);
}

void BarcodePanelModel::AddAllItemsWithoutvCard()
{
    fillSourceList(true);
}

void BarcodePanelModel::AddAllItemsWithoutvCardForInit()
{
    fillSourceList(false);
}

// With resetMode false the page is just read, as loading requires. With true, a vCard source goes
// back to the keyboard, and so do the sources of several selected objects.
void BarcodePanelModel::fillSourceList(bool resetMode)
{
    Detached<int> detached(cbType);
    const int count = rootPage ? rootPage->GetSelectionObjectsCount() : 0;
    const auto type = count == 1 ? rootPage->FirstSelectedTextType() : nullptr;
    // The object's own source is handed over so that a spreadsheet column beyond the attached
    // worksheet is still listed and can be selected below.
    typeNames = InputSources::ItemNames(m_state, type ? type->Name : QString());
    cbType.setSilently(-1);
    if (count == 1) {
        // An empty stored name is no source: as a prefix it would match every item.
        if (!type || type->Name.isEmpty()) {
            // Shown as typed from the keyboard, so typed it can be: the last object's source must not linger.
            cbType.setSilently(0);
            setDataBoxLook(true);
            return;
        }
        setDataBoxLook(type->Name == InputSources::Keyboard);
        // The vCard source is not in this list, but its name starts with "Enter from Keyboard", so
        // FindItem gives index 0 for it.
        cbType.setSilently(InputSources::FindItem(typeNames, type->Name));
        if (resetMode && type->Name == InputSources::VCard) {
            cbType.setSilently(0);
            setDataBoxLook(true);
            rootPage->SetTextType(std::make_shared<TextTypeVO>(InputSources::Keyboard));
            TextBoxText.set(InputSources::Placeholder);
            // The page is told directly because the object is still a QR code at this point, and
            // for those the text box's handler just marks an edit as pending.
            rootPage->SetText(InputSources::Placeholder);
        }
        return;
    }
    setDataBoxLook(true);
    if (!resetMode || !rootPage)
        return;
    cbType.setSilently(0);
    // The former value is restored instead of plain true: during a symbology change recording is
    // already off and must stay off until the name is set.
    const bool recording = m_state.SaveUndoState;
    m_state.SaveUndoState = false;
    setTextBoxSilently(InputSources::Placeholder);
    rootPage->SetTextType(std::make_shared<TextTypeVO>(InputSources::Keyboard));
    rootPage->SetText(InputSources::Placeholder);
    m_state.SaveUndoState = recording;
}

void BarcodePanelModel::AddQRItems()
{
    Detached<int> detached(cbType);
    // The vCard source is offered beside the keyboard, so that a card read from a document can be chosen and
    // its edits are applied when the panel closes.
    typeNames = QStringList{InputSources::Keyboard, InputSources::VCard};
    cbType.setSilently(-1);
    const int count = rootPage ? rootPage->GetSelectionObjectsCount() : 0;
    if (count != 1) {
        setDataBoxLook(true);
        return;
    }
    const auto type = rootPage->FirstSelectedTextType();
    if (!type || type->Name.isEmpty()) {
        cbType.setSilently(0);
        setDataBoxLook(true);
        return;
    }
    int index = InputSources::FindItem(typeNames, type->Name);
    // A source a QR code's list does not offer, such as "Counter : C01", gives -1 and is shown as
    // the keyboard; the object's own source is not changed by this.
    if (index < 0 || index > 1)
        index = 0;
    cbType.setSilently(index);
    // The composed card is shown, not typed: the vCard boxes are its input.
    setDataBoxLook(typeNames.at(index) != InputSources::VCard);
}

void BarcodePanelModel::LoadQRInformation()
{
    Detached<int> type(cbType);
    Detached<QString> box(TextBoxText);
    // The card events stay off while the boxes are filled, so that showing a stored card does not
    // count as an edit.
    OffvCardEvents();
    const bool selected = rootPage && rootPage->GetSelectionObjectsCount() > 0;
    const int ecc = EccNames.indexOf(selected ? rootPage->FirstSelectedECC() : QStringLiteral("M - 15%"));
    // A level that is not in the list shows the first entry, "L - 7%"; an unknown mask shows
    // "Auto" at index 8.
    cbxECC = ecc < 0 ? 0 : ecc;
    const int mask = MaskNames.indexOf(selected ? rootPage->FirstSelectedMask() : QStringLiteral("Auto"));
    cbxMask = mask < 0 ? 8 : mask;
    const auto source = selected ? rootPage->FirstSelectedTextType() : nullptr;
    VCARDNAMEGRIDVisible = source && source->Name == InputSources::VCard;
    // The panel is kept across openings: what the last QR code's card filled in must not reach this one.
    vCardBoxes.Clear();
    if (VCARDNAMEGRIDVisible)
        VCard::SetupvCardFields(rootPage->FirstSelectedText(), vCardBoxes);
    OnvCardEvents();
}

void BarcodePanelModel::cbxECC_SelectionChanged(int index)
{
    cbxECC = index;
    if (rootPage && !itemAt(EccNames, index).isNull())
        rootPage->SetECC(EccNames.at(index));
}

void BarcodePanelModel::cbxMask_SelectionChanged(int index)
{
    // The index is kept even when it selects nothing, but then no mask is sent to the page.
    cbxMask = index;
    if (rootPage && !itemAt(MaskNames, index).isNull())
        rootPage->SetMask(MaskNames.at(index));
}

void BarcodePanelModel::cbPointSize_SelectionChanged(int index)
{
    cbPointSize = index;
    // Index 0 stands for FirstPointSize; an index outside the list's PointSizeCount entries
    // changes no object.
    if (rootPage && index >= 0 && index < PointSizeCount)
        rootPage->SetBarcodePointSize(index + FirstPointSize);
}

void BarcodePanelModel::cbType_SelectionChanged_1()
{
    const QString name = selectedTypeName();
    if (name.isNull() || !rootPage)
        return;
    m_state.SaveUndoState = false;
    rootPage->SetTextType(std::make_shared<TextTypeVO>(name));
    // Setting the source and then the text should make one undo state. For other symbologies
    // recording is on again before the text is set, so that call records both. For a QR code it
    // stays off to the end, and the pending flag leaves the final write to Page_Unloaded.
    if (selectedBarcodeName() == Symbology::QrCode)
        m_state.QRDelayUpdateBusy = true;
    else
        m_state.SaveUndoState = true;
    if (name == InputSources::VCard) {
        setDataBoxLook(false);
        VCARDNAMEGRIDVisible = true;
        vCardBoxes.Clear();
        // Shown silently and then sent to the page explicitly, which avoids a second write through
        // the text box's handler.
        setTextBoxSilently(VCard::EmptyCard);
        rootPage->SetvCardText(VCard::EmptyCard);
    } else {
        setDataBoxLook(name == InputSources::Keyboard);
        VCARDNAMEGRIDVisible = false;
        setTextBoxSilently(InputSources::Placeholder);
        rootPage->SetText(InputSources::Placeholder);
    }
    m_state.SaveUndoState = true;
}

void BarcodePanelModel::TextBoxText_TextChanged_1()
{
    if (!rootPage)
        return;
    // QR text waits until the panel closes, while other barcodes follow the typing at once.
    if (rootPage->GetSelectionObjectsAllQRCode())
        m_state.QRDelayUpdateBusy = true;
    else
        rootPage->SetText(TextBoxText.value());
}

void BarcodePanelModel::Page_Unloaded()
{
    // The destructor clears the flag on whichever return is taken, so a pending edit is not
    // carried into the next opening.
    struct ClearBusy {
        Rad::Iviru::Util::XSingleton& state;
        ~ClearBusy() { state.QRDelayUpdateBusy = false; }
    } clear{m_state};
    if (!m_state.QRDelayUpdateBusy || !rootPage)
        return;
    const bool allQr = rootPage->GetSelectionObjectsAllQRCode();
    const bool bothSelected = cbType.value() >= 0 && cbBarcode.value() >= 0;
    if (rootPage->GetSelectionObjectsCount() == 1) {
        if (!allQr || !bothSelected)
            return;
    } else {
        if (!allQr)
            return;
        // This is the usual case for several QR codes, because SetQRBarcodeUI leaves their source
        // unselected. An empty box means that nothing was typed, and the objects keep their own
        // texts.
        if (!bothSelected) {
            if (!TextBoxText.value().isEmpty())
                rootPage->SetText(TextBoxText.value());
            return;
        }
    }
    if (selectedBarcodeName() != Symbology::QrCode)
        return;
    if (selectedTypeName() == InputSources::VCard)
        SetQRInfoFromTextFields();
    else if (selectedTypeName() == InputSources::Keyboard)
        rootPage->SetText(TextBoxText.value());
}

// ---- vCard grid ----

void BarcodePanelModel::SetvCardBox(VCardBox box, const QString& text)
{
    // Setting a box to the text it already has must not mark an edit, or closing the panel would
    // write the card without a change.
    if (vCardBoxes[box] == text)
        return;
    vCardBoxes[box] = text;
    vCardTextBox_TextChanged();
}

void BarcodePanelModel::vCardTextBox_TextChanged()
{
    if (!m_vCardAttached)
        return;
    // Composes the whole card again from the boxes but just shows it; the object receives it when
    // Page_Unloaded calls SetQRInfoFromTextFields.
    m_state.QRDelayUpdateBusy = true;
    vCardText = VCard::Compose(vCardBoxes);
    setTextBoxSilently(vCardText);
}

void BarcodePanelModel::SetQRInfoFromTextFields()
{
    // Composed from the boxes once more, so what is sent does not depend on the text box's
    // content.
    vCardText = VCard::Compose(vCardBoxes);
    setTextBoxSilently(vCardText);
    if (rootPage)
        rootPage->SetvCardText(vCardText);
}

} // namespace ApplicationSettings

namespace ApplicationSettings {

namespace {

const QStringList EmbeddedSymbologies{QStringLiteral("EAN13"), QStringLiteral("EAN8"), QStringLiteral("UPCA"),
                                      QStringLiteral("UPCE"),  QStringLiteral("EXT2"), QStringLiteral("EXT5")};

// Symbologies whose check digit is fixed: always on and not offered for change.
bool checkDigitFixed(const QString& name)
{
    // The prefix tests take in names that continue after "Code 128" or "GS1 Databar"; the other
    // names have to match exactly.
    return EmbeddedSymbologies.contains(name) || name.startsWith(QLatin1String("Code 128"))
           || name == QLatin1String("POSTNET") || name.startsWith(QLatin1String("GS1 Databar"))
           || name == QLatin1String("UCCEAN (GS1 128)");
}

// Gives the list position of a whole size and -1 for one the list lacks. With first 8 and count
// 20, size 12 gives 4, while 12.5, 7 and 28 give -1.
int sizeIndex(double size, int first, int count)
{
    const int index = int(size) - first;
    return size == std::floor(size) && index >= 0 && index < count ? index : -1;
}

} // namespace

// Runs with recording off and the handlers detached until the controls are filled, so that showing
// an object does not change it. A single selected object is shown with its values; with none or
// several the controls get neutral ones.
void BarcodePanelModel::pageRoot_Loaded(const QLocale& locale)
{
    m_state.QRDelayUpdateBusy = false;
    m_state.SaveUndoState = false;
    acceptChanges = false;
    const int count = rootPage ? rootPage->GetSelectionObjectsCount() : 0;
    const auto first = count == 1 ? rootPage->FirstSelectedObject() : nullptr;
    std::vector<PanelControl<int>*> lists{&cbBarcode, &cbType, &cbxFont, &cbFont, &cbxFontSize, &cbFontSize};
    std::vector<PanelControl<QColor>*> colours{&cbFontColor, &cbxFontColor, &cbgFontColor};
    for (auto* c : lists)
        c->attached = false;
    for (auto* c : colours)
        c->attached = false;
    cbCheckDigit.attached = cbEmbedded.attached = TextBoxText.attached = false;

    cbFontColor.setSilently(first ? first->BarcodeFontColor : QColor());
    cbxFontColor.setSilently(first ? first->FontColor : QColor());
    cbgFontColor.setSilently(first ? first->fillColor : QColor());
    const QString name = first ? first->BarcodeName : QString();
    // A name missing from the list gives -1, which is raised to 0, so the first symbology shows;
    // the same happens when there is no single object.
    cbBarcode.setSilently(std::max(0, int(barcodeNames.indexOf(name))));
    // Three cases: Codabar shows the box off and locked, a symbology with a fixed check digit
    // shows it on and locked, and the rest show the object's own setting and can be changed.
    cbCheckDigit.setSilently(first && name != QLatin1String("Codabar")
                             && (checkDigitFixed(name) || first->BarcodeCheck == 1));
    cbCheckDigit.enabled = !(first && (checkDigitFixed(name) || name == QLatin1String("Codabar")));
    const bool embeddable = first && EmbeddedSymbologies.contains(name);
    cbEmbedded.visible = ExtendedLabelVisible = embeddable;
    cbEmbedded.setSilently(embeddable && first->BarcodeEmbedded == 1);
    HRTContainerVisible = !cbEmbedded.value();

    barcodeFonts = QStringList{QStringLiteral("Arial")};
    // mid(8) drops exactly the eight letters tested for, so the rest of the family name follows
    // the shorter stem unchanged.
    for (const QString& family : m_state.fonts)
        barcodeFonts << (family.startsWith(QLatin1String("Pellomar")) ? QStringLiteral("Pello") + family.mid(8)
                                                                      : family);
    std::sort(barcodeFonts.begin(), barcodeFonts.end(),
              [&](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    // Looked up after the sort, since the index is the position in the sorted list.
    cbFont.setSilently(first ? int(barcodeFonts.indexOf(first->BarcodeFontName)) : -1);

    // Has to follow the selection of the symbology above, because the captions depend on
    // selectedBarcodeName.
    ResetBarcodeForInit();

    cbxECC = std::max(0, int(EccNames.indexOf(first ? first->ECCLevel : QString())));
    const int mask = first ? int(MaskNames.indexOf(first->Mask)) : -1;
    cbxMask = mask < 0 ? 8 : mask;
    textFonts = {QStringLiteral("Arial"),
                 QStringLiteral("Arial Black"),
                 QStringLiteral("Arial Narrow"),
                 QStringLiteral("Comic Sans MS"),
                 QStringLiteral("Courier New"),
                 QStringLiteral("Georgia"),
                 QStringLiteral("Lucida Sans Unicode"),
                 QStringLiteral("Times New Roman"),
                 QStringLiteral("Trebuchet MS"),
                 QStringLiteral("Verdana")};
    cbxFont.setSilently(first ? int(textFonts.indexOf(first->FontName)) : -1);
    cbFontSize.setSilently(first ? sizeIndex(first->BarcodeFontSize, FirstSize, barSizeCount) : -1);
    cbxFontSize.setSilently(first ? sizeIndex(first->FontSize, FirstSize, textSizeCount) : -1);
    cbPointSize = first ? sizeIndex(first->PointSize, FirstPointSize, PointSizeCount) : -1;
    // A point size the list cannot show is printed instead: 2.5 selects nothing and appears as
    // "2.50" in an English locale.
    PointSizeShown = first && cbPointSize < 0 && std::isfinite(first->PointSize)
                         ? locale.toString(first->PointSize, 'f', 2)
                         : QString();

    const auto rounded = [&](double v, int decimals) {
        return SharedEditControls::SliderCaption(QString(), v, decimals, locale);
    };
    if (first) {
        FillOpacity = first->FillOpacity;
        FillOpacityCaption = SharedEditControls::SliderCaption(SharedEditControls::BackgroundOpacityPrefix,
                                                               first->FillOpacity, 1, locale);
        XText = rounded(first->x, 3);
        YText = rounded(first->y, 3);
        WidthText = rounded(first->width, 3);
        HeightText = rounded(first->height, 3);
        TextBoxText.setSilently(first->TextValue);
    } else {
        FillOpacity = 1.0;
        FillOpacityCaption = QStringLiteral("Background Opacity");
        XText = YText = WidthText = HeightText = QStringLiteral("--");
        TextBoxText.setSilently(QString());
    }

    // Attached again before the QR part below, where SetQRBarcodeUI switches the check digit off
    // through its handler. Recording is still off, so this leaves no undo state.
    for (auto* c : lists)
        c->attached = true;
    for (auto* c : colours)
        c->attached = true;
    cbCheckDigit.attached = cbEmbedded.attached = TextBoxText.attached = true;

    if (count == 1 && selectedBarcodeName() == Symbology::QrCode) {
        // The second branch asks for more than one object because GetSelectionObjectsAllQRCode is
        // also true for an empty selection. It selects the QR entry itself, as the list fell back
        // to its first entry above.
        SetQRBarcodeUI();
    } else if (count > 1 && rootPage->GetSelectionObjectsAllQRCode()) {
        cbBarcode.setSilently(int(barcodeNames.indexOf(Symbology::QrCode)));
        SetQRBarcodeMultiObjectsUI();
    }
    // The source can be chosen for a single object; with several the list stays disabled.
    cbTypeEnabled = count == 1;
    m_state.SaveUndoState = true;
    acceptChanges = true;
}

} // namespace ApplicationSettings
