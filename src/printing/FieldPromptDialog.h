#pragma once
// Asks, label by label, for the values of the free fields a design uses before its labels are printed or
// exported: one box per used field, Previous and Next, "use for the rest" and Cancel. The values go straight
// into the application state's fields; the caller lays the labels out again when Continue is true.

#include "app/state/XCanvasSingleton.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace Rad::Iviru::XCanvas {

class FieldPromptDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 10;

    // Asks for `numLabels` labels of the design `shapes`; `sharing` when an export for sharing follows.
    FieldPromptDialog(int numLabels, bool sharing, const XShapeCollection& shapes, QWidget* parent = nullptr);
    FieldPromptDialog(int numLabels, bool sharing, const XShapeCollection& shapes, Util::XSingleton& state,
                      QWidget* parent = nullptr);

    // false after Cancel, Esc or the window's close button: the caller goes no further.
    bool Continue = true;

    int currentLabel = 1;
    int numLabels = 1;
    bool sharing = false;
    QString labelText = QStringLiteral("Label ");
    QString printLabel = QStringLiteral("Print");

    // ---- Named elements ----
    QFrame* ContentBorder = nullptr;
    QScrollArea* PromptViewer = nullptr;
    QWidget* PromptPanel = nullptr;
    QLabel* labelTextBlock = nullptr;
    std::array<QLineEdit*, FieldCount> Prompts{};
    std::array<QLabel*, FieldCount> PromptHeaders{};
    QCheckBox* useForRestCheckBox = nullptr;
    QPushButton* Previous = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Cancel = nullptr;

    // Whether box k (1 to 10) is offered.
    bool PromptShown(int k) const { return m_shown.at(size_t(k - 1)); }
    int PromptCount() const;

    void ContentDialog_Loaded();
    void Prompt_TextChanged(int k, const QString& text);
    void useForRestCheckBox_Checked();
    void useForRestCheckBox_Unchecked();
    void CancelTapped();
    void NextTapped();
    void PreviousTapped();

public Q_SLOTS:
    // Esc and the window's close button end the dialog as Cancel does.
    void reject() override;

private:
    void InitializeComponent();
    void SetButtonStates();
    void RefreshPrompts();
    void UpdateTitle();

    const XShapeCollection& m_shapes;
    Util::XSingleton& m_state;
    std::array<bool, FieldCount> m_shown{};
    bool m_refreshing = false;
};

} // namespace Rad::Iviru::XCanvas
