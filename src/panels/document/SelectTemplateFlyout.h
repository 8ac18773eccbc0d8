#pragma once
// The New command's panel: a label sheet chosen from the built-in catalogue by category and brand, narrowed by
// typing part of its name and shown drawn before it is chosen; or a sheet of the user's own, starting from the
// chosen one. Nothing reaches the document before the user confirms; then a new, empty label starts on the
// sheet with one undo state.

#include "panels/document/SheetPreview.h"
#include "panels/object/PanelPage.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace Rad::Iviru::Value {
class LabelVO;
class PageVO;
} // namespace Rad::Iviru::Value

namespace Rad::Iviru::XCanvas::Data {
class LabelDataItem;
}

namespace ApplicationSettings {

class GeometryForm;
class SheetPanelDesigner;

class SelectTemplateFlyout : public PanelPage {
    Q_OBJECT
public:
    explicit SelectTemplateFlyout(SheetPanelDesigner& designer);
    ~SelectTemplateFlyout() override;

    // The template the list shows selected, or null.
    std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem> SelectedTemplate() const;
    // The list's items, in order.
    const QList<std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem>>& ListedTemplates() const { return m_items; }
    // The text one list entry shows: the wide look names the product, its description and both size titles;
    // the narrow look the product and the label size.
    static QString ItemText(const Rad::Iviru::XCanvas::Data::LabelDataItem& item, bool wide);
    bool CustomFormShown() const;

    // ---- Handlers ----
    void comboBoxCategories_SelectionChanged_1();
    void comboBoxSubCategories_SelectionChanged_1();
    void itemListView_SelectionChanged_1();
    void TextBox_TextChanged_1(const QString& text);
    void TextBox_LostFocus_1();
    void Button_Tapped_1(); // Create
    void Button_Tapped_Customize();
    void Button_Tapped_Custom1(bool create); // Preview (false) and Create of the custom form
    void MySettingsBackClicked();
    void UpdateCombo();
    void HandleHighResolutionScreen();

    // ---- Controls, by their names ----
    QWidget* FlyoutContent = nullptr;
    QWidget* FlyoutContentX = nullptr;
    QLabel* CategoriesLabel = nullptr;
    QComboBox* comboBoxCategories = nullptr;
    QLabel* VendorTB = nullptr;
    QComboBox* comboBoxSubCategories = nullptr;
    QLabel* SearchTBL = nullptr;
    QLineEdit* SearchTB = nullptr;
    QListWidget* itemListView = nullptr;
    QLabel* PreviewTB = nullptr;
    QToolButton* CustomButton = nullptr;
    QToolButton* CreateButton = nullptr;
    GeometryForm* Form = nullptr;
    QLabel* layoutTB = nullptr;
    QComboBox* designModeCombo = nullptr;
    QToolButton* PreviewButton = nullptr;
    QToolButton* CreateButtonCustom = nullptr;
    SheetPreview::View* PreviewGrid() const { return m_preview.get(); }
    SheetPreview::View* PreviewGridX() const { return m_previewX.get(); }

protected:
    void pageRoot_Loaded() override;
    void SetupDynamicFlyout() override;
    bool KeyboardMayScroll() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildList();
    QWidget* buildCustom();
    void setItems(QList<std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem>> items);
    void selectFirst();
    bool confirm();
    // Starts the new label on the sheet: geometry, fresh background, page rebuilt, the panel closed.
    void createLabel(std::shared_ptr<Rad::Iviru::Value::PageVO> page,
                     std::shared_ptr<Rad::Iviru::Value::LabelVO> label);
    void drawPreview(SheetPreview::View& view, const Rad::Iviru::Value::PageVO& page,
                     const Rad::Iviru::Value::LabelVO& label);

    SheetPanelDesigner& rootPage;
    bool proceedNew = false;
    std::shared_ptr<Rad::Iviru::Value::PageVO> localPageVO;
    std::shared_ptr<Rad::Iviru::Value::LabelVO> localLabelVO;
    QList<std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem>> m_items;
    std::unique_ptr<SheetPreview::View> m_preview;
    std::unique_ptr<SheetPreview::View> m_previewX;
};

} // namespace ApplicationSettings
