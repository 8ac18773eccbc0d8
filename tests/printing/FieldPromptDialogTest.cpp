// The print-time prompt for free-field values, driven by key and mouse events: title, one box per used field,
// Previous and Next, "use for the rest", Cancel and Esc.
#include "SheetFixtures.h"

#include "printing/FieldPromptDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace printingtest {
namespace {

// Labels and fields are numbered from 1 in these tests, as the user sees them, while the lists
// behind them start at 0; the helpers do the conversion.
class FieldPrompt : public SheetTest {
protected:
    // A dialog for `labels` labels of a design using the fields given (numbers 1 to 10).
    std::unique_ptr<FieldPromptDialog> Open(int labels, const QList<int>& fields, bool sharing = false)
    {
        // Field 2 becomes the text "Field : F02". The texts go in before the dialog is built,
        // because its constructor is handed the shapes. They stay in `shapes` after the dialog is
        // gone.
        for (int k : fields)
            AddText(QStringLiteral("Field : F%1").arg(k, 2, 10, QLatin1Char('0')));
        auto dialog = std::make_unique<FieldPromptDialog>(labels, sharing, *shapes, state);
        dialog->show();
        return dialog;
    }
    static QLineEdit* Box(FieldPromptDialog& d, int k) { return d.Prompts[size_t(k - 1)]; }
    QString Value(int k, int label) const { return state.FieldList.at(k - 1)->GetValue(label - 1); }
    static void Type(QLineEdit* box, const QString& text)
    {
        // Selecting first makes the typed text replace what the box holds instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(FieldPrompt, OneLabelFinishesAtOnce)
{
    struct Case {
        bool sharing;
        const char* finish;
    };
    // With a single label the first one is also the last, so the button that otherwise moves on
    // already finishes.
    for (const Case& c : {Case{false, "Print"}, Case{true, "Generate"}}) {
        auto d = Open(1, {1}, c.sharing);
        EXPECT_EQ(d->labelTextBlock->text(), QStringLiteral("Label 1 / 1"));
        EXPECT_FALSE(d->Previous->isEnabled());
        EXPECT_EQ(d->Next->text(), QString::fromLatin1(c.finish));
        QTest::mouseClick(d->Next, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->Continue);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

TEST_F(FieldPrompt, TwoUsedFieldsGiveTwoBoxesHeadedByTheirAliases)
{
    // Index 1 is field 2 and index 4 is field 5, the two fields passed to `Open` below.
    state.FieldList.at(1)->Alias = QStringLiteral("Price");
    state.FieldList.at(4)->Alias = QStringLiteral("Size");
    auto d = Open(12, {2, 5});
    EXPECT_EQ(d->labelTextBlock->text(), QStringLiteral("Label 1 / 12"));
    EXPECT_EQ(d->PromptCount(), 2);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(Box(*d, k)->isVisible(), k == 2 || k == 5) << k;
    EXPECT_EQ(d->PromptHeaders[1]->text(), QStringLiteral("Price"));
    EXPECT_EQ(d->PromptHeaders[4]->text(), QStringLiteral("Size"));
    EXPECT_EQ(d->ContentBorder->height(), 260);
    EXPECT_EQ(d->PromptViewer->height(), 230);
    // A used field gets one slot per label as soon as the dialog opens, and an unused field gets
    // none.
    EXPECT_EQ(state.FieldList.at(1)->currentValueList.size(), 12);
    EXPECT_TRUE(state.FieldList.at(0)->currentValueList.isEmpty());
    // Eleven clicks lead from label 1 to label 12. The button must read "Next" before each of them
    // and change only on arrival.
    for (int tap = 1; tap < 12; ++tap) {
        EXPECT_EQ(d->Next->text(), QStringLiteral("Next")) << tap;
        QTest::mouseClick(d->Next, Qt::LeftButton);
    }
    EXPECT_EQ(d->labelTextBlock->text(), QStringLiteral("Label 12 / 12"));
    EXPECT_EQ(d->Next->text(), QStringLiteral("Print"));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(FieldPrompt, PreviousShowsTheValuesTypedForThatLabel)
{
    auto d = Open(3, {1, 3});
    Type(Box(*d, 1), QStringLiteral("first"));
    Type(Box(*d, 3), QStringLiteral("one"));
    QTest::mouseClick(d->Next, Qt::LeftButton);
    EXPECT_TRUE(Box(*d, 1)->text().isEmpty()); // a label not visited yet
    EXPECT_TRUE(d->Previous->isEnabled());
    Type(Box(*d, 1), QStringLiteral("second"));
    QTest::mouseClick(d->Previous, Qt::LeftButton);
    EXPECT_EQ(d->labelTextBlock->text(), QStringLiteral("Label 1 / 3"));
    EXPECT_EQ(Box(*d, 1)->text(), QStringLiteral("first"));
    EXPECT_EQ(Box(*d, 3)->text(), QStringLiteral("one"));
    EXPECT_FALSE(d->Previous->isEnabled());
    // Going back keeps the value of the label being left, just as going forward does.
    EXPECT_EQ(Value(1, 2), QStringLiteral("second"));
    // Previous is inert on the first label.
    QTest::mouseClick(d->Previous, Qt::LeftButton);
    EXPECT_EQ(d->currentLabel, 1);
}

TEST_F(FieldPrompt, UseForTheRestDisablesEveryBoxAndSetsTheOverrides)
{
    auto d = Open(12, {1, 2});
    // Two clicks reach label 3 with the first two labels left blank, which the check at the end
    // relies on.
    QTest::mouseClick(d->Next, Qt::LeftButton);
    QTest::mouseClick(d->Next, Qt::LeftButton);
    Type(Box(*d, 1), QStringLiteral("A"));
    Type(Box(*d, 2), QStringLiteral("B"));
    d->useForRestCheckBox->setChecked(true);
    EXPECT_FALSE(d->Previous->isEnabled());
    EXPECT_EQ(d->Next->text(), QStringLiteral("Print"));
    EXPECT_FALSE(Box(*d, 1)->isEnabled());
    EXPECT_FALSE(Box(*d, 2)->isEnabled());
    // The overrides are set on ticking the box, before the dialog is finished; unticking has to
    // clear them again.
    EXPECT_EQ(state.FieldList.at(0)->overrideValue, QStringLiteral("A"));
    EXPECT_EQ(state.FieldList.at(1)->overrideValue, QStringLiteral("B"));

    d->useForRestCheckBox->setChecked(false);
    EXPECT_TRUE(Box(*d, 1)->isEnabled());
    EXPECT_TRUE(Box(*d, 2)->isEnabled());
    EXPECT_TRUE(state.FieldList.at(0)->overrideValue.isEmpty());
    EXPECT_EQ(d->Next->text(), QStringLiteral("Next"));
    EXPECT_TRUE(d->Previous->isEnabled());

    d->useForRestCheckBox->setChecked(true);
    QTest::mouseClick(d->Next, Qt::LeftButton);
    EXPECT_TRUE(d->Continue);
    EXPECT_FALSE(d->isVisible());
    // Labels 1 and 2 had no values: they take the override, as does every label after the third.
    auto& field = *state.FieldList.at(0);
    // Starts the field's run of values from the beginning, so that the loop reads what labels 1 to
    // 12 would print.
    field.Init();
    QStringList values;
    for (int i = 0; i < 12; ++i)
        values.append(field.GetNextValue());
    EXPECT_EQ(values, QStringList(12, QStringLiteral("A")));
}

TEST_F(FieldPrompt, CancelAndEscDiscardEveryFieldsValues)
{
    for (const bool byEsc : {false, true}) {
        // Field 7 is not used by this design. A leftover override on it shows whether cancelling
        // clears every field or just the prompted ones.
        state.FieldList.at(6)->overrideValue = QStringLiteral("stale");
        auto d = Open(4, {2});
        Type(Box(*d, 2), QStringLiteral("typed"));
        // The value is stored while typing, without a click on Next, so there really is something
        // to discard.
        ASSERT_EQ(Value(2, 1), QStringLiteral("typed"));
        if (byEsc)
            QTest::keyClick(Box(*d, 2), Qt::Key_Escape);
        else
            QTest::mouseClick(d->Cancel, Qt::LeftButton);
        EXPECT_FALSE(d->Continue) << byEsc;
        EXPECT_FALSE(d->isVisible()) << byEsc;
        for (const auto& field : state.FieldList) {
            EXPECT_TRUE(field->currentValueList.isEmpty()) << byEsc;
            EXPECT_TRUE(field->overrideValue.isEmpty()) << byEsc;
            EXPECT_EQ(field->currentNum, 0);
        }
        // `Open` adds its text to the same shapes in each round, so the design is emptied before
        // the next one.
        shapes->clear();
    }
}

TEST_F(FieldPrompt, TheWindowsCloseButtonActsAsCancel)
{
    auto d = Open(2, {1});
    // Closing the window raises no button click, so this path has to reach the same outcome as
    // Cancel by itself.
    d->close();
    EXPECT_FALSE(d->Continue);
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(FieldPrompt, ButtonsHaveIconsAndTips)
{
    auto d = Open(2, {1});
    for (QPushButton* button : {d->Previous, d->Next, d->Cancel}) {
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        // An icon can be non-null although its picture cannot be loaded; asking for a pixmap shows
        // that there is something to draw.
        EXPECT_FALSE(button->icon().pixmap(24, 24).isNull()) << button->objectName().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
}

TEST_F(FieldPrompt, DocumentKindsNameTheirPages)
{
    state.POSTERAPP = true;
    auto d = Open(2, {1});
    // Reset before the checks, which still expect the poster wording: the texts are settled by the
    // time `Open` returns.
    state.POSTERAPP = false;
    EXPECT_EQ(d->labelTextBlock->text(), QStringLiteral("Poster 1 / 2"));
    EXPECT_EQ(d->useForRestCheckBox->text(), QStringLiteral("Use for the rest of the pages"));
}

} // namespace
} // namespace printingtest
