/*
 * Checks the text a field gives for successive labels: its typed values in order, and then a
 * placeholder built from its alias or short name. A field keeps its own value list, position and
 * override text, and each call to GetNextValue moves the position on. A helper builds filled
 * fields for the tests, which go on to cover rewinding, index bounds, clearing and cloning.
 */
#include "app/state/FieldVO.h"
#include "support/QtPrinters.h"
#include "support/VariableDataTesting.h"

#include <gtest/gtest.h>

using Rad::Iviru::Value::FieldVO;

namespace {

FieldVO fieldWith(const QStringList& values, const QString& overrideValue = QStringLiteral(""))
{
    FieldVO field;
    field.Name = QStringLiteral("Field : F01");
    // Has to come before the values: SetValue ignores an index outside the list, so without the
    // sizing each value would be lost.
    field.SetNumLabelList(values.size());
    for (int i = 0; i < values.size(); ++i)
        field.SetValue(i, values.at(i));
    field.overrideValue = overrideValue;
    return field;
}

} // namespace

TEST(FieldVOTest, PlaceholderNamesTheFieldOrItsAlias)
{
    struct Case {
        QString name;
        QString alias;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Field : F01"), QStringLiteral(""), QStringLiteral("<F01>")},
        {QStringLiteral("Field : F10"), QStringLiteral(""), QStringLiteral("<F10>")},
        {QStringLiteral("Field : F01"), QStringLiteral("Price"), QStringLiteral("<Price>")},
        // Names from damaged documents give what there is of the short name.
        {QStringLiteral("Field : F1"), QStringLiteral(""), QStringLiteral("<F1>")},
        {QStringLiteral("Field"), QStringLiteral(""), QStringLiteral("<>")},
        {QString(), QStringLiteral(""), QStringLiteral("<>")},
    };
    for (const Case& c : cases) {
        FieldVO field;
        field.Name = c.name;
        field.Alias = c.alias;
        EXPECT_EQ(field.GetNextValue(), c.expected) << c.name.toStdString();
        // Without values it stays on the placeholder.
        EXPECT_EQ(field.GetNextValue(), c.expected) << c.name.toStdString();
    }
}

TEST(FieldVOTest, ValuesPerLabelThenThePlaceholder)
{
    // Values are trimmed when given out, so " A " becomes "A" and the tab becomes an empty text.
    // That empty value still uses up its label; the placeholder begins with the fourth, after the
    // list has ended.
    FieldVO field = fieldWith({QStringLiteral(" A "), QStringLiteral("B"), QStringLiteral("\t")});
    EXPECT_EQ(takeValues(field, 5), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(""),
                                                 QStringLiteral("<F01>"), QStringLiteral("<F01>")}));
    EXPECT_FALSE(field.Initial);
}

TEST(FieldVOTest, OverrideFillsEmptyValuesAndLaterValuesStillCount)
{
    // A value counts as empty after trimming, so both " " and "" are replaced by "X", while "C"
    // between them keeps its own label.
    FieldVO field = fieldWith({QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("C"), QStringLiteral("")},
                              QStringLiteral("X"));
    EXPECT_EQ(takeValues(field, 4),
              (QStringList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("X")}));
}

TEST(FieldVOTest, InitRewinds)
{
    FieldVO field = fieldWith({QStringLiteral("A"), QStringLiteral("B")});
    takeValues(field, 2);
    field.Init();
    EXPECT_TRUE(field.Initial);
    EXPECT_EQ(field.GetNextValue(), QStringLiteral("A"));
}

TEST(FieldVOTest, ListSizingAndIndexing)
{
    FieldVO field;
    field.SetNumLabelList(3);
    // New entries are empty and not missing, so a label without a typed value does not end the
    // list early.
    EXPECT_EQ(field.currentValueList, (QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
    field.SetValue(2, QStringLiteral("last"));
    EXPECT_EQ(field.GetValue(2), QStringLiteral("last"));

    // Out of the list: nothing changes and nothing breaks.
    field.SetValue(3, QStringLiteral("beyond"));
    field.SetValue(-1, QStringLiteral("before"));
    EXPECT_EQ(field.currentValueList.size(), 3);
    EXPECT_TRUE(field.GetValue(3).isEmpty());
    EXPECT_TRUE(field.GetValue(-1).isEmpty());

    // Zero and negative counts both leave an empty list.
    for (int count : {0, -4}) {
        field.SetNumLabelList(count);
        EXPECT_TRUE(field.currentValueList.isEmpty());
    }

    // ClearList drops the values, the position and the override, but not the name, which is why
    // the placeholder afterwards is still "<F01>".
    field = fieldWith({QStringLiteral("A")}, QStringLiteral("X"));
    field.GetNextValue();
    field.ClearList();
    EXPECT_TRUE(field.currentValueList.isEmpty());
    EXPECT_EQ(field.currentNum, 0);
    EXPECT_TRUE(field.overrideValue.isEmpty());
    EXPECT_EQ(field.GetNextValue(), QStringLiteral("<F01>"));
}

TEST(FieldVOTest, CloneCopiesValuesAndStartsRewound)
{
    FieldVO field = fieldWith({QStringLiteral("A"), QStringLiteral("")}, QStringLiteral("X"));
    field.Alias = QStringLiteral("Price");
    // Moves the original on by one, to show that the clone does not take over the position: it
    // begins again at "A", unlike a counter's clone, which continues from the current value.
    field.GetNextValue();

    const auto copy = field.Clone();
    EXPECT_EQ(copy->Name, field.Name);
    EXPECT_EQ(copy->Alias, field.Alias);
    EXPECT_EQ(copy->currentNum, 0);
    EXPECT_TRUE(copy->Initial);
    EXPECT_EQ(takeValues(*copy, 3), (QStringList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("<Price>")}));

    // The copy's list is its own.
    copy->SetValue(0, QStringLiteral("changed"));
    // Writing through the copy must not reach the original's values.
    EXPECT_EQ(field.GetValue(0), QStringLiteral("A"));
}
