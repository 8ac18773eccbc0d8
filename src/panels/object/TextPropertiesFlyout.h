#pragma once
// The text panel: the text and its source, font, size, colour, style and alignment toggles, auto-size, the
// letters' opacity and fill (solid, gradient or texture), the symbol mode with its category list and
// character grid, and the text box's own fill, stroke, opacity, position and size. Every change goes through
// one setter of the designer page and is one undo state; filling the controls at opening changes nothing.

#include "panels/object/LabelPageEditDesigner.h"
#include "panels/object/LabelPageSymbolDesigner.h"
#include "panels/object/PanelPage.h"
#include "panels/object/PanelWidgets.h"
#include "panels/object/SymbolPanelModel.h"
#include "panels/object/TextFillControls.h"

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class DimensionsGroup;
class EditGrouping;
class FillStrokeGroup;
class PropertySlider;

class TextPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    explicit TextPropertiesFlyout(Rad::Iviru::XCanvas::LabelPage& rootPage);
    ~TextPropertiesFlyout() override;

    // ---- Panel operations ----
    bool IsSymbolText() const;
    void SetEmbellishmentUI();
    void SetNonEmbellishmentUI();
    void SetFontFillStyle();
    void SetFontGradientUIVisiblity();
    void SetFontGradientOptionVisiblity();
    void TurnOnFontColoring();
    void TurnOffFontColoring();
    void SetAutoResizeUI(bool autoSize);

    // ---- Controls, by their names ----
    QLabel* stackTextLabel = nullptr;
    QPlainTextEdit* TextBoxText = nullptr;
    QLabel* TextLengthNote = nullptr; // shown while a typed or pasted text was cut to the longest one allowed
    EditGrouping* m_textGrouping = nullptr; // the typing in TextBoxText is one undo state
    QLabel* cbTypeLabel = nullptr;
    QComboBox* cbType = nullptr;
    QLabel* cbFontLabel = nullptr;
    QComboBox* cbFont = nullptr;
    QLabel* cbFontSizeLabel = nullptr;
    QComboBox* cbFontSize = nullptr;
    QLabel* cbFontColorLabel = nullptr;
    QComboBox* cbFontColor = nullptr;
    QWidget* StandardTextButtonPanel = nullptr;
    QWidget* SmallTextButtonPanel1 = nullptr;
    QWidget* SmallTextButtonPanel2 = nullptr;
    QWidget* SmallTextButtonPanel3 = nullptr;
    QToolButton* BoldButton = nullptr;
    QToolButton* ItalicButton = nullptr;
    QToolButton* WrappingButton = nullptr;
    QToolButton* BoldButtonX = nullptr;
    QToolButton* ItalicButtonX = nullptr;
    QToolButton* WrappingButtonX = nullptr;
    QToolButton* LeftAlignButton = nullptr;
    QToolButton* CenterAlignButton = nullptr;
    QToolButton* RightAlignButton = nullptr;
    QToolButton* LeftAlignButtonX = nullptr;
    QToolButton* CenterAlignButtonX = nullptr;
    QToolButton* RightAlignButtonX = nullptr;
    QCheckBox* AutoSizeCheck = nullptr;
    QCheckBox* AutoSizeCheckX = nullptr;
    PropertySlider* TextOpacity = nullptr;
    QLabel* TextOpacityTextBlock = nullptr; // the slider's caption
    QLabel* fontcbFillStyleLabel = nullptr;
    QComboBox* fontcbFillStyle = nullptr;
    QLabel* fontGradientStartColorLabel = nullptr;
    QComboBox* fontcbStartColor = nullptr;
    QLabel* fontGradientEndColorLabel = nullptr;
    QComboBox* fontcbEndColor = nullptr;
    QLabel* fontGradientDirectionLabel = nullptr;
    QComboBox* fontcbGradientDirection = nullptr;
    PropertySlider* fontcbGradientRatio = nullptr;
    QLabel* fontGradientRatioLabel = nullptr; // the slider's caption
    QLabel* texturePathLabel = nullptr;
    QLineEdit* texturePathText = nullptr;
    QToolButton* texturePathBrowse = nullptr;
    QWidget* TPButtonGrid = nullptr;
    // Symbol mode.
    QLabel* cbFontCategoryLabel = nullptr;
    QComboBox* cbFontCategory = nullptr;
    QWidget* TextTableStack = nullptr;
    QListWidget* TextTableBox = nullptr;
    QCheckBox* ForcedColoring = nullptr;
    QLabel* FontSymbolTextBlock = nullptr;
    QWidget* fontSymbolSizeAdjustedStackPanel = nullptr;
    QComboBox* fontSymbolSizeAdjusted = nullptr;
    // The text box's own fill and stroke, opacity, position and size.
    FillStrokeGroup* BoxFill = nullptr;
    PropertySlider* FillOpacity = nullptr;
    DimensionsGroup* Dimensions = nullptr;

    // The symbol mode's state, mirrored by the category list and the grid.
    SymbolPanelModel& Symbols() { return *m_symbols; }

protected:
    // Fills every control from the selection; the frame has blocked the signals and switched undo recording
    // off meanwhile.
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    // Off a phone the on-screen keyboard scrolls the content only while the text box is not being typed in.
    bool KeyboardMayScroll() const override;

private:
    void build();
    QWidget* makeFontSection();
    QWidget* makeStyleSection();
    QWidget* makeFillSection();
    QWidget* makeSymbolSection();
    void connectHandlers();
    void fillInputSources(bool single);
    void fillFonts(bool single);
    void fillSymbolGrid();
    void loadBox(bool single);
    void showAlignment(const QString& align);
    bool firstSelectedIsSymbol() const;
    void applyFillVisibility(const TextFillControls::FillVisibility& visibility);
    QList<QWidget*> gradientControls() const;
    QString currentFillStyle() const;
    int selectionCount() const;

    // ---- Handlers ----
    void TextBoxText_TextChanged_1();
    void cbType_SelectionChanged_1(int index);
    void cbFont_SelectionChanged_1(int index);
    void cbFontSize_SelectionChanged_1(int index);
    void cbFontColor_SelectionChanged(int index);
    void AlignButton_Checked_1(QAbstractButton* sender);
    void AlignButton_Unchecked_1(QAbstractButton* sender);
    void ToggleButton_Tapped_1(QAbstractButton* sender);
    void TextOpacity_ValueChanged_1();
    void fontcbFillStyle_SelectionChanged(int index);
    void fontcbGradientDirection_SelectionChanged(int index);
    void fontcbStartColor_SelectionChanged(int index);
    void fontcbEndColor_SelectionChanged(int index);
    void ForcedColoring_Changed(bool checked);
    void AutoSizeCheck_Changed(bool checked);
    void cbFontCategory_SelectionChanged_1(int index);
    void TextTableBox_ItemClick(int row);
    void fontSymbolSizeAdjusted_SelectionChanged_1(int index);
    void texturePathBrowse_Click();

    Rad::Iviru::XCanvas::LabelPage& rootPage;
    LabelPageEditDesigner m_designer;
    LabelPageSymbolDesigner m_symbolDesigner;
    // Made afresh at each opening, for the window width of that opening.
    std::optional<SymbolPanelModel> m_symbols;
    bool dontFire = false;
    QWidget* m_symbolSection = nullptr;
    // The pairs of label and control that move with the column arrangement.
    std::vector<PanelWidgets::MovablePair> m_pairs;
};

} // namespace ApplicationSettings
