/*
 * Ties the barcode panel's widgets to m_model in both directions. The constructor builds the
 * groups and then wires them; a widget signal passes through user(), which changes the model and
 * calls refresh(), and refresh() writes the model's state back into the widgets. The m_refreshing
 * flag and the signal blockers keep that write-back from counting as a new edit. The opacity
 * slider and the dimensions stand outside this loop: they work through m_editDesigner and get
 * their values when the page loads. Closing the page, or ApplyPending while it is open, runs the
 * model's Page_Unloaded.
 */
#include "panels/object/RivozadEdapertiesFlyout.h"

#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/EditControlsDesigner.h"
#include "panels/object/SymbologyDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ApplicationSettings {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::XBarcode;

namespace {

QCheckBox* check(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setMinimumHeight(TouchHeight);
    return box;
}

// Replaces the items only when they differ, so that an open list is not rebuilt under the user.
void setItems(QComboBox* box, const QStringList& items)
{
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = box->itemText(i) == items.at(i);
    if (same)
        return;
    // A rebuilt list loses its current entry, so refresh() calls select() or an equivalent after
    // each setItems().
    box->clear();
    box->addItems(items);
}

// Entry i reads first + i, so numbers(6, 3) gives "6", "7", "8". The lists filled from it report
// the position, not the number shown.
QStringList numbers(int first, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i);
    return items;
}

// An index outside the list shows no entry: with 5 items, 4 selects the last one, while 5 and -1
// both clear the choice.
void select(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// `name` becomes the edit's object name; `caption` serves as its label and tool tip, and as the
// placeholder when VCard::HintOf has none.
struct VCardCaption {
    VCardBox box;
    const char* name;
    const char* caption;
};

// The boxes in the order they are shown: name first, then work, home and ways of reaching.
constexpr VCardCaption VCardCaptions[] = {
    {VCardBox::TitleTB, "TitleTB", "Prefix"},
    {VCardBox::FNTB, "FNTB", "First Name"},
    {VCardBox::MNTB, "MNTB", "Middle Name"},
    {VCardBox::LNTB, "LNTB", "Last Name"},
    {VCardBox::SuffixTB, "SuffixTB", "Suffix"},
    {VCardBox::FullNTB, "FullNTB", "Full Name"},
    {VCardBox::NNTB, "NNTB", "Nickname"},
    {VCardBox::PhotoTB, "PhotoTB", "Photo (web address)"},
    {VCardBox::JobTitleTB, "JobTitleTB", "Job Title"},
    {VCardBox::RoleTB, "RoleTB", "Role"},
    {VCardBox::OrganizationTB, "OrganizationTB", "Organization"},
    {VCardBox::LogoTB, "LogoTB", "Logo (web address)"},
    {VCardBox::EmailTB, "EmailTB", "Email"},
    {VCardBox::WebsiteTB, "WebsiteTB", "Website"},
    {VCardBox::MobileTB, "MobileTB", "Mobile Phone"},
    {VCardBox::FaxTB, "FaxTB", "Fax"},
    {VCardBox::WPTB, "WPTB", "Work Phone"},
    {VCardBox::WATB, "WATB", "Work Street"},
    {VCardBox::WCTB, "WCTB", "Work City"},
    {VCardBox::WSTB, "WSTB", "Work State"},
    {VCardBox::WZTB, "WZTB", "Work Postal Code"},
    {VCardBox::WCountryTB, "WCountryTB", "Work Country"},
    {VCardBox::HPTB, "HPTB", "Home Phone"},
    {VCardBox::HATB, "HATB", "Home Street"},
    {VCardBox::HCTB, "HCTB", "Home City"},
    {VCardBox::HSTB, "HSTB", "Home State"},
    {VCardBox::HZTB, "HZTB", "Home Postal Code"},
    {VCardBox::HCountryTB, "HCountryTB", "Home Country"},
};
// Stops the build when a box is added to the enumeration's count but not to the table. It compares
// counts only, so each VCardBox must still be listed once: a second entry would replace the first
// one's edit in vCardBoxes.
static_assert(std::size(VCardCaptions) == VCardBoxCount);

} // namespace

// ---- Data box ----

DataBox::DataBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("TextBoxText"));
    setToolTip(QStringLiteral("The barcode data"));
    // Otherwise Tab would put a tab character into the barcode data instead of moving to the next
    // control.
    setTabChangesFocus(true);
    setMinimumHeight(TouchHeight);
    connect(this, &QPlainTextEdit::textChanged, this, &DataBox::changed);
}

// Only stores the limit; text already in the box is not cut until the next change. Zero or less
// means no limit.
void DataBox::setMaxLength(int length)
{
    m_maxLength = length;
}

void DataBox::setText(const QString& text)
{
    // Every accepted edit comes back here through refresh(), mostly with the text the box already
    // holds. Leaving early keeps the cursor where the user is typing; setPlainText would reset it,
    // and the undo history with it.
    if (toPlainText() == text)
        return;
    // Text set by the program must not be sent out as textEdited. As changed() does not run
    // either, a model text longer than the limit is shown whole.
    const QSignalBlocker blocker(this);
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void DataBox::keyPressEvent(QKeyEvent* event)
{
    // The data is one line: Return moves on, as in a single-line box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key event goes on to the parent widget, and no line break enters the text.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Brings the text to one line within the limit, then reports it. With a limit of 5, a pasted "ab",
// line break, "cdef" becomes "ab cdef" and then "ab cd". The break is replaced one for one, so the
// length test holds before and after it.
void DataBox::changed()
{
    QString text = toPlainText();
    if (text.contains(QLatin1Char('\n')) || (m_maxLength > 0 && text.size() > m_maxLength)) {
        // Pasted line breaks become spaces and text past the limit is cut, as a single-line box would.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (m_maxLength > 0)
            text.truncate(m_maxLength);
        // setPlainText would emit textChanged and enter this method again, reporting the same edit
        // twice. With the blocker, one change gives one textEdited, carrying the corrected text.
        const QSignalBlocker blocker(this);
        setPlainText(text);
        moveCursor(QTextCursor::End);
    }
    Q_EMIT textEdited(text);
}

// ---- Panel ----

RivozadEdapertiesFlyout::RivozadEdapertiesFlyout(BarcodePanelDesigner* barcodeDesigner,
                                                 EditControlsDesigner* editDesigner, QWidget* windowSource)
    : PanelPage(QStringLiteral("Barcode"), windowSource), m_model(barcodeDesigner, XSingleton::Instance()),
      m_editDesigner(editDesigner)
{
    setObjectName(QStringLiteral("RivozadEdapertiesFlyout"));
    buildDataGroup();
    buildVCardGrid();
    buildBarcodeGrid();
    buildTextGroup();
    buildBackgroundAndSize();
    // Comes last because it connects widgets from all the build steps, and because filling the
    // fixed lists and colour lists changes their current index, which must not reach the model as
    // a user's choice.
    wire();
}

RivozadEdapertiesFlyout::~RivozadEdapertiesFlyout()
{
    // Done here rather than left to the base destructor: by then m_model is destroyed and virtual
    // calls no longer reach this class.
    CloseIfOpen();
}

// Keeps the model's order but may leave names out, so a position in this list is not a position in
// m_model.barcodeNames. Both wire() and refresh() therefore translate by name. QR is let through
// by its name without asking XBarcode.
QStringList RivozadEdapertiesFlyout::OfferedSymbologies() const
{
    // A name the barcode object does not know would be stored and drawn in a font that does not fit it.
    QStringList offered;
    for (const QString& name : m_model.barcodeNames)
        if (name == Symbology::QrCode || XBarcode::SymbologyFor(name, 0))
            offered << name;
    return offered;
}

void RivozadEdapertiesFlyout::buildBarcodeGrid()
{
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("BarcodeGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    SymbologyCaption = PanelCaption(QStringLiteral("SymbologyCaption"), QStringLiteral("Symbology"), grid);
    cbBarcode = TouchList(QStringLiteral("cbBarcode"), QStringLiteral("Barcode symbology"), grid);
    cbCheckDigit =
        check(QStringLiteral("cbCheckDigit"), QStringLiteral("Check Digit"), QStringLiteral("Add a check digit"), grid);
    FontLabel = PanelCaption(QStringLiteral("FontLabel"), m_model.FontLabel, grid);
    cbFont = TouchList(QStringLiteral("cbFont"), QStringLiteral("Barcode font"), grid);
    cbPointSize = TouchList(QStringLiteral("cbPointSize"), QStringLiteral("QR module size"), grid);
    FontSizeLabel = PanelCaption(QStringLiteral("FontSizeLabel"), QStringLiteral("Font Size"), grid);
    cbFontSize = TouchList(QStringLiteral("cbFontSize"), QStringLiteral("Barcode font size"), grid);
    BarcodeColorLabel = PanelCaption(QStringLiteral("BarcodeColorLabel"), QStringLiteral("Barcode Color"), grid);
    cbFontColor = TouchList(QStringLiteral("cbFontColor"), QStringLiteral("Bar colour"), grid);
    ExtendedLabel = PanelCaption(QStringLiteral("ExtendedLabel"), QStringLiteral("Text in the barcode font"), grid);
    cbEmbedded = check(QStringLiteral("cbEmbedded"), QStringLiteral("Embedded"),
                       QStringLiteral("Draw the digits with the bars"), grid);
    FillStrokeGroup::FillColourList(cbFontColor);
    // The range is constant, so this list is filled once; the font and size lists depend on the
    // model and are filled in refresh().
    setItems(cbPointSize, numbers(BarcodePanelModel::FirstPointSize, BarcodePanelModel::PointSizeCount));
    m_barcodeGrid = layout;
    // Row 2 is the check box's in one column; two columns put it beside the symbology (SetupDynamicFlyout).
    int row = 0;
    layout->addWidget(SymbologyCaption, row++, 0, 1, 2);
    layout->addWidget(cbBarcode, row++, 0, 1, 2);
    layout->addWidget(cbCheckDigit, row++, 0, 1, 2);
    layout->addWidget(FontLabel, row++, 0, 1, 2);
    // cbFont and cbPointSize share one cell, which is why the row advances only after the second.
    // Their visibility comes from two separate model flags, so the model has to show at most one
    // of them at a time.
    layout->addWidget(cbFont, row, 0, 1, 2);
    layout->addWidget(cbPointSize, row++, 0, 1, 2);
    layout->addWidget(FontSizeLabel, row++, 0, 1, 2);
    layout->addWidget(cbFontSize, row++, 0, 1, 2);
    layout->addWidget(BarcodeColorLabel, row++, 0, 1, 2);
    layout->addWidget(cbFontColor, row++, 0, 1, 2);
    layout->addWidget(ExtendedLabel, row, 0);
    layout->addWidget(cbEmbedded, row++, 1);
    FirstGroup()->addWidget(grid);
}

// Added to the wide group ahead of the vCard grid, so the data box and its source list stand above
// the name and address boxes.
void RivozadEdapertiesFlyout::buildDataGroup()
{
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("FlyoutContentText"));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    InputLabel = PanelCaption(QStringLiteral("InputLabel"), m_model.InputLabel, group);
    TextBoxText = new DataBox(group);
    cbType = TouchList(QStringLiteral("cbType"), QStringLiteral("Where the data comes from"), group);
    layout->addWidget(InputLabel);
    layout->addWidget(TextBoxText);
    layout->addWidget(cbType);
    WideGroup()->addWidget(group);
}

void RivozadEdapertiesFlyout::buildVCardGrid()
{
    VCARDNAMEGRID = new QWidget(this);
    VCARDNAMEGRID->setObjectName(QStringLiteral("VCARDNAMEGRID"));
    auto* layout = new QGridLayout(VCARDNAMEGRID);
    layout->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const VCardCaption& entry : VCardCaptions) {
        auto* box = new QLineEdit(VCARDNAMEGRID);
        box->setObjectName(QLatin1String(entry.name));
        box->setToolTip(QLatin1String(entry.caption));
        // A null hint means the box has none of its own, and the caption takes its place.
        box->setPlaceholderText(VCard::HintOf(entry.box).isNull() ? QLatin1String(entry.caption)
                                                                  : VCard::HintOf(entry.box));
        box->setMinimumHeight(TouchHeight);
        // wire() and refresh() reach the edits through this map, so a box missing from it would be
        // neither read nor updated.
        vCardBoxes[entry.box] = box;
        // Two boxes a row, each under its caption.
        const int row = (i / 2) * 2, column = i % 2;
        // Each pair of boxes takes two grid rows, captions above edits. For i = 5 (FullNTB) row is
        // 4 and column 1: the caption goes to row 4 and the edit to row 5.
        layout->addWidget(PanelCaption(QString(), QLatin1String(entry.caption), VCARDNAMEGRID), row, column);
        layout->addWidget(box, row + 1, column);
        ++i;
    }
    // Stays hidden until refresh() finds VCARDNAMEGRIDVisible set in the model.
    VCARDNAMEGRID->hide();
    WideGroup()->addWidget(VCARDNAMEGRID);
}

void RivozadEdapertiesFlyout::buildTextGroup()
{
    HRTContainer = new QWidget(this);
    HRTContainer->setObjectName(QStringLiteral("HRTContainer"));
    auto* layout = new QVBoxLayout(HRTContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    HRTLabel = PanelCaption(QStringLiteral("HRTLabel"), m_model.HRTLabel, HRTContainer);
    QFont bold = HRTLabel->font();
    bold.setBold(true);
    HRTLabel->setFont(bold);
    HRTFontLabel = PanelCaption(QStringLiteral("HRTFontLabel"), m_model.HRTFontLabel, HRTContainer);
    cbxFont = TouchList(QStringLiteral("cbxFont"), QStringLiteral("Font of the human-readable text"), HRTContainer);
    cbxECC = TouchList(QStringLiteral("cbxECC"), QStringLiteral("QR error correction level"), HRTContainer);
    HRTFontSizeLabel = PanelCaption(QStringLiteral("HRTFontSizeLabel"), QStringLiteral("Font Size"), HRTContainer);
    cbxFontSize =
        TouchList(QStringLiteral("cbxFontSize"), QStringLiteral("Size of the human-readable text"), HRTContainer);
    HRTColorLabel = PanelCaption(QStringLiteral("HRTColorLabel"), m_model.HRTColorLabel, HRTContainer);
    cbxFontColor =
        TouchList(QStringLiteral("cbxFontColor"), QStringLiteral("Colour of the human-readable text"), HRTContainer);
    cbxMask = TouchList(QStringLiteral("cbxMask"), QStringLiteral("QR mask pattern"), HRTContainer);
    FillStrokeGroup::FillColourList(cbxFontColor);
    // The error correction and mask lists never change, so they are filled here once; refresh()
    // only selects in them.
    setItems(cbxECC, BarcodePanelModel::EccItems());
    setItems(cbxMask, BarcodePanelModel::MaskItems());
    // The text controls and the QR controls are stacked in one column. A hidden widget takes no
    // room in the layout, so refresh() can switch between the two sets by visibility alone.
    for (QWidget* w : std::initializer_list<QWidget*>{HRTLabel, HRTFontLabel, cbxFont, cbxECC, HRTFontSizeLabel,
                                                      cbxFontSize, HRTColorLabel, cbxFontColor, cbxMask})
        layout->addWidget(w);
    SecondGroup()->addWidget(HRTContainer);
}

void RivozadEdapertiesFlyout::buildBackgroundAndSize()
{
    // The slider and the dimensions group receive the edit designer through this context and do
    // not pass through user(). For that reason refresh() leaves them alone and pageRoot_Loaded
    // sets their values.
    const ControlContext context(m_editDesigner, this);
    auto* background = PanelCaption(QStringLiteral("BackgroundColorLabel"), QStringLiteral("Background Color"), this);
    cbgFontColor = TouchList(QStringLiteral("cbgFontColor"), QStringLiteral("Background colour"), this);
    FillStrokeGroup::FillColourList(cbgFontColor);
    FillOpacity = new PropertySlider(PropertySlider::FillOpacity(SharedEditControls::BackgroundOpacityPrefix), context,
                                     ControlGuard::AcceptChanges, this);
    FillOpacity->setObjectName(QStringLiteral("FillOpacity"));
    Dimensions = new DimensionsGroup(context, ControlGuard::AcceptChanges, this);
    SecondGroup()->addWidget(background);
    SecondGroup()->addWidget(cbgFontColor);
    SecondGroup()->addWidget(FillOpacity);
    SecondGroup()->addWidget(Dimensions);
}

// The one way from a widget to the model for the controls connected in wire(). The whole panel is
// refreshed after the change because one choice, such as another symbology, can alter the lists,
// captions and visibility of other controls.
void RivozadEdapertiesFlyout::user(const std::function<void()>& change)
{
    // A signal raised while refresh() is writing to the widgets is the model's own state coming
    // back, not an edit; acting on it would call refresh() from within itself.
    if (m_refreshing)
        return;
    change();
    refresh();
}

void RivozadEdapertiesFlyout::wire()
{
    BarcodePanelModel& m = m_model;
    // The combo box lists only the offered symbologies, so its index is translated by name. If the
    // model has A, B, C and B is not offered, choosing C reports 1 here, and the lookup gives the
    // model 2. No selection is passed on as -1.
    connect(cbBarcode, &QComboBox::currentIndexChanged, this, [this, &m](int i) {
        user([&] { m.cbBarcode.set(i < 0 ? -1 : int(m.barcodeNames.indexOf(cbBarcode->itemText(i)))); });
    });
    // The two check boxes also wait for acceptChanges, a condition the other controls here do not
    // have.
    connect(cbCheckDigit, &QCheckBox::toggled, this, [this, &m](bool on) {
        if (acceptChanges)
            user([&] { m.cbCheckDigit.set(on); });
    });
    connect(cbEmbedded, &QCheckBox::toggled, this, [this, &m](bool on) {
        if (acceptChanges)
            user([&] { m.cbEmbedded.set(on); });
    });
    // Connects a list whose position is the model's value. An index of -1 means the list has no
    // current entry, which is not a choice, so it is dropped. The captured control refers to the
    // member of m_model itself and stays valid after this helper has returned.
    const auto index = [this](QComboBox* box, PanelControl<int>& control) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, &control](int i) {
            if (i >= 0)
                user([&] { control.set(i); });
        });
    };
    index(cbType, m.cbType);
    index(cbFont, m.cbFont);
    index(cbFontSize, m.cbFontSize);
    index(cbxFont, m.cbxFont);
    index(cbxFontSize, m.cbxFontSize);
    // Works like the index helper, but the model receives the colour kept in the entry's item data
    // rather than its position.
    const auto colour = [this](QComboBox* box, PanelControl<QColor>& control) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, &control](int i) {
            if (i >= 0)
                user([&] { control.set(box->itemData(i).value<QColor>()); });
        });
    };
    colour(cbFontColor, m.cbFontColor);
    colour(cbxFontColor, m.cbxFontColor);
    colour(cbgFontColor, m.cbgFontColor);
    // For error correction, mask and module size the index goes to the model's handler unfiltered,
    // so those handlers also have to cope with -1.
    connect(cbxECC, &QComboBox::currentIndexChanged, this,
            [this, &m](int i) { user([&] { m.cbxECC_SelectionChanged(i); }); });
    connect(cbxMask, &QComboBox::currentIndexChanged, this,
            [this, &m](int i) { user([&] { m.cbxMask_SelectionChanged(i); }); });
    connect(cbPointSize, &QComboBox::currentIndexChanged, this,
            [this, &m](int i) { user([&] { m.cbPointSize_SelectionChanged(i); }); });
    connect(TextBoxText, &DataBox::textEdited, this,
            [this, &m](const QString& text) { user([&] { m.TextBoxText.set(text); }); });
    for (const auto& [box, edit] : vCardBoxes) {
        // A plain copy for the lambda to capture, since capturing a structured binding is not
        // allowed before C++20.
        const VCardBox which = box;
        // textChanged also fires when the program sets the text, so refresh() depends on its
        // blockers when it fills these edits.
        connect(edit, &QLineEdit::textChanged, this,
                [this, &m, which](const QString& text) { user([&] { m.SetvCardBox(which, text); }); });
    }
}

// Writes the model's state into the widgets and reads nothing back. It can run at any time after
// the build steps, and running it twice leaves the same display.
void RivozadEdapertiesFlyout::refresh()
{
    const BarcodePanelModel& m = m_model;
    m_refreshing = true;
    // The search covers nested children too, so every widget in the panel is silent until the
    // blockers are destroyed at the end of the method. A blocker restores the state it found, so
    // the one inside DataBox::setText does not end the silence early.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* control : controls)
        blockers.push_back(std::make_unique<QSignalBlocker>(control));

    const QStringList offered = OfferedSymbologies();
    setItems(cbBarcode, offered);
    // A selected name that is not offered gives -1, and the list then shows no entry rather than a
    // wrong one.
    select(cbBarcode, int(offered.indexOf(m.selectedBarcodeName())));
    cbCheckDigit->setChecked(m.cbCheckDigit.value());
    cbCheckDigit->setEnabled(m.cbCheckDigit.enabled);
    cbCheckDigit->setVisible(m.cbCheckDigit.visible);
    cbEmbedded->setChecked(m.cbEmbedded.value());
    cbEmbedded->setVisible(m.cbEmbedded.visible);
    ExtendedLabel->setVisible(m.ExtendedLabelVisible);

    FontLabel->setText(m.FontLabel);
    setItems(cbFont, m.barcodeFonts);
    select(cbFont, m.cbFont.value());
    cbFont->setVisible(m.cbFont.visible);
    select(cbPointSize, m.cbPointSize);
    // A fitted size between the list's whole numbers shows as it is until another is chosen.
    cbPointSize->setPlaceholderText(m.PointSizeShown);
    cbPointSize->setVisible(m.cbPointSizeVisible);
    FontSizeLabel->setVisible(m.FontSizeLabelVisible);
    // The model supplies the number of sizes, so the list can grow or shrink; it is rebuilt before
    // the selection is checked against its length.
    setItems(cbFontSize, numbers(BarcodePanelModel::FirstSize, m.barSizeCount));
    select(cbFontSize, m.cbFontSize.value());
    cbFontSize->setVisible(m.cbFontSize.visible);
    FillStrokeGroup::SelectColour(cbFontColor, m.cbFontColor.value());
    FillStrokeGroup::SelectColour(cbxFontColor, m.cbxFontColor.value());
    FillStrokeGroup::SelectColour(cbgFontColor, m.cbgFontColor.value());

    InputLabel->setText(m.InputLabel);
    TextBoxText->setMaxLength(m.textMaxLength);
    TextBoxText->setText(m.TextBoxText.value());
    TextBoxText->setReadOnly(m.textReadOnly);
    // The base colour is set in both cases, so the grey of a read-only box is taken away again
    // when it becomes editable.
    QPalette palette = TextBoxText->palette();
    palette.setColor(QPalette::Base, m.textReadOnly ? QColor(0xD3, 0xD3, 0xD3) : QColor(Qt::white));
    TextBoxText->setPalette(palette);
    TextBoxText->setLineWrapMode(m.textWrapping ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Adds 12 to the model's text height but never goes below TouchHeight: a textHeight of 100
    // gives 112 unless TouchHeight is larger.
    TextBoxText->setFixedHeight(std::max(TouchHeight, m.textHeight + 12));
    setItems(cbType, m.typeNames);
    select(cbType, m.cbType.value());
    cbType->setEnabled(m.cbTypeEnabled);

    VCARDNAMEGRID->setVisible(m.VCARDNAMEGRIDVisible);
    // Only a differing edit is written, because setText moves the cursor to the end and would
    // disturb someone typing in the middle of a name.
    for (const auto& [box, edit] : vCardBoxes)
        if (edit->text() != m.vCardBoxes[box])
            edit->setText(m.vCardBoxes[box]);

    // Hiding the container hides all the controls inside it, whatever their own flags say. The
    // background list, opacity and dimensions are not in it and stay.
    HRTContainer->setVisible(m.HRTContainerVisible);
    HRTLabel->setText(m.HRTLabel);
    HRTFontLabel->setText(m.HRTFontLabel);
    HRTColorLabel->setText(m.HRTColorLabel);
    setItems(cbxFont, m.textFonts);
    select(cbxFont, m.cbxFont.value());
    cbxFont->setVisible(m.cbxFont.visible);
    select(cbxECC, m.cbxECC);
    cbxECC->setVisible(m.cbxECCVisible);
    HRTFontSizeLabel->setVisible(m.HRTFontSizeLabelVisible);
    setItems(cbxFontSize, numbers(BarcodePanelModel::FirstSize, m.textSizeCount));
    select(cbxFontSize, m.cbxFontSize.value());
    cbxFontSize->setVisible(m.cbxFontSize.visible);
    cbxFontColor->setVisible(m.cbxFontColor.visible);
    select(cbxMask, m.cbxMask);
    cbxMask->setVisible(m.cbxMaskVisible);
    // Has to be reached on every path: a return added above would leave the flag set, and user()
    // would then ignore all later edits.
    m_refreshing = false;
}

// The model loads first, as everything after it shows the values it has read. The opacity and
// dimensions are set only here, so a later refresh() does not bring them up to date.
void RivozadEdapertiesFlyout::pageRoot_Loaded()
{
    m_model.pageRoot_Loaded(QLocale());
    refresh();
    FillOpacity->setValue(m_model.FillOpacity);
    FillOpacity->setCaption(m_model.FillOpacityCaption);
    Dimensions->Show(m_model.XText, m_model.YText, m_model.WidthText, m_model.HeightText);
}

void RivozadEdapertiesFlyout::SetupDynamicFlyout()
{
    PanelPage::SetupDynamicFlyout();
    // Both widgets leave their old cells before being placed again, because this method may run
    // after either arrangement. They remain children of the grid's widget and are neither hidden
    // nor deleted.
    m_barcodeGrid->removeWidget(cbBarcode);
    m_barcodeGrid->removeWidget(cbCheckDigit);
    if (TwoColumns()) {
        // Side by side in row 1, with row 2 left empty so that the rows below keep their numbers.
        m_barcodeGrid->addWidget(cbBarcode, 1, 0);
        m_barcodeGrid->addWidget(cbCheckDigit, 1, 1);
    } else {
        // The same cells as in buildBarcodeGrid; a change to the row order there has to be
        // repeated here.
        m_barcodeGrid->addWidget(cbBarcode, 1, 0, 1, 2);
        m_barcodeGrid->addWidget(cbCheckDigit, 2, 0, 1, 2);
    }
    const int width = TwoColumns() ? 535 : 255;
    // These two controls sit in the wide group and get a fixed width, so they follow the column
    // count only when this method runs.
    TextBoxText->setFixedWidth(width);
    cbType->setFixedWidth(width);
}

// Leaves the closing work to the model, which still needs its designer at this point.
void RivozadEdapertiesFlyout::Unloaded()
{
    m_model.Page_Unloaded();
}

void RivozadEdapertiesFlyout::ApplyPending()
{
    // The closing rule applies the waiting QR text; the panel stays open and later edits wait again.
    if (IsLoaded())
        m_model.Page_Unloaded();
}

} // namespace ApplicationSettings
