/*
 * Checks the state that the two application singletons start with and how their reset methods
 * restore parts of it. Most tests build a local object instead of using Instance, so they see
 * fresh defaults whatever other tests did to the shared one. Two helpers compare whole lists of
 * variables by name. The last test resizes the application window to find the width at which the
 * layout counts as narrow.
 */
#include "app/state/FlyoutHelper.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "platform/Window.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using Rad::Iviru::Util::FlyoutHelper;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::XCanvasSingleton;

namespace {

// The auto parameter makes this a template, so one helper serves the field, counter and column
// lists, whose elements point to different types.
QStringList namesOf(const auto& list)
{
    QStringList names;
    for (const auto& vo : list)
        names.append(vo->Name);
    return names;
}

// Numbers are padded to two digits, so 1 gives "Field : F01". QString::arg replaces each
// occurrence of the same marker, which lets the column pattern use %1 twice: "Excel Column 01 :
// ECL01".
QStringList expectedNames(const QString& pattern, int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names.append(pattern.arg(n, 2, 10, QLatin1Char('0')));
    return names;
}

} // namespace

TEST(XSingletonTest, InstanceIsOneObject)
{
    // Addresses are compared, since two separate objects with equal contents would also look
    // alike.
    EXPECT_EQ(&XSingleton::Instance(), &XSingleton::Instance());
    EXPECT_EQ(&XCanvasSingleton::Instance(), &XCanvasSingleton::Instance());
}

TEST(XSingletonTest, FreshStateHasTheDefaultVariables)
{
    const XSingleton state;
    EXPECT_EQ(namesOf(state.FieldList), expectedNames(QStringLiteral("Field : F%1"), 10));
    EXPECT_EQ(namesOf(state.CounterList), expectedNames(QStringLiteral("Counter : C%1"), 10));
    // Both column lists are held against the same names, numbered 01 to 20.
    const QStringList columns = expectedNames(QStringLiteral("Excel Column %1 : ECL%1"), 20);
    EXPECT_EQ(namesOf(state.ExcelList), columns);
    EXPECT_EQ(namesOf(state.ExcelFirstRowRetrieveList), columns);
    EXPECT_EQ(state.FieldList.at(9)->Name, QStringLiteral("Field : F10"));
    EXPECT_EQ(state.ExcelList.at(19)->Name, QStringLiteral("Excel Column 20 : ECL20"));

    // The two column lists are separate objects with the same names.
    EXPECT_NE(state.ExcelList.at(0), state.ExcelFirstRowRetrieveList.at(0));

    for (const auto& field : state.FieldList) {
        EXPECT_FALSE(field->Alias.isNull());
        EXPECT_TRUE(field->Alias.isEmpty());
        EXPECT_TRUE(field->currentValueList.isEmpty());
    }

    EXPECT_EQ(state.SelectedCounter, 0);
    EXPECT_EQ(state.SelectedField, 0);
    EXPECT_EQ(state.SelectedExcelField, 0);
    EXPECT_EQ(state.SelectedVariableFieldType, 0);
    EXPECT_FALSE(state.PageVO);
    EXPECT_FALSE(state.LabelVO);
    // Formatting starts out with the C locale, independent of the settings of the machine, until
    // ResetToSystemProvider is called.
    EXPECT_EQ(state.provider, state.invariantProvider);
    EXPECT_EQ(state.invariantProvider, QLocale::c());
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("<Untitled>"));
    EXPECT_TRUE(state.Units.isNull());

    // Asserted because the lines below dereference the pointer.
    ASSERT_TRUE(state.ExcelFileOne);
    EXPECT_EQ(state.ExcelFileOne->FileName, QStringLiteral(".xlsx or .xlsm"));
    EXPECT_TRUE(state.ExcelFileOne->FirstRowAsAlias);
    EXPECT_TRUE(state.ExcelFileOne->SelectedWorkSheetName.isEmpty());
}

TEST(XSingletonTest, FreshStateRunsAsTheLabelKind)
{
    const XSingleton state;
    // The label edition: neither of the other kinds, nothing pending from a gallery, nothing busy.
    EXPECT_TRUE(state.TAGWRIGHTAPP);
    EXPECT_FALSE(state.SCRAPBOOKAPP || state.POSTERAPP || state.POSTERAPPSEPCIALSAVEMODE || state.FromWYSIWYG);
    // The gallery texts differ in a way that a comparison would hide: GalleryAction is empty but
    // not null, while GalleryLabelFile further down is null.
    EXPECT_TRUE(state.GalleryAction.isEmpty());
    EXPECT_FALSE(state.GalleryAction.isNull());
    EXPECT_TRUE(state.GalleryLabelFileName.isEmpty());
    EXPECT_TRUE(state.GalleryLabelFile.isNull());
    EXPECT_EQ(state.GalleryLayout, QStringLiteral("Portrait"));
    EXPECT_FALSE(state.FailSafeOpen || state.Busy || state.QRDelayUpdateBusy || state.SaveUndoState);
    EXPECT_TRUE(state.TurnOnImportFonts);
    EXPECT_FALSE(state.ExcelSDKHandler);
    EXPECT_TRUE(state.PeopleList.isEmpty() && state.ImportedFontsList.isEmpty()
                && state.ProblematicFontsList.isEmpty());
}

TEST(XSingletonTest, RegisteredBarcodeFontTable)
{
    const XSingleton state;
    // The size is asserted first, so that a short table stops the test before the access by index.
    // The checks at fixed positions also pin the order, so inserting or moving a name fails here
    // even if the set of names is right.
    ASSERT_EQ(state.fonts.size(), 88);
    EXPECT_EQ(state.fonts.first(), QStringLiteral("Pellomar128B_HS3"));
    EXPECT_EQ(state.fonts.at(1), QStringLiteral("Pellomar128_S1"));
    EXPECT_EQ(state.fonts.last(), QStringLiteral("PellomarUPCEAN_S7"));
    EXPECT_EQ(state.fonts.indexOf(QStringLiteral("PellomarPostnet")), 70);
    EXPECT_EQ(state.fonts.indexOf(QStringLiteral("PellomarUPCEAN_HRTS3")), 80);
    EXPECT_EQ(state.fonts.indexOf(QStringLiteral("PellomarUPCEAN_HRTS4")), -1);
    // removeDuplicates returns how many entries it removed, so 0 means that the names are unique.
    // It changes the list it works on, hence the temporary copy of the const member.
    EXPECT_EQ(QStringList(state.fonts).removeDuplicates(), 0);
    for (const QString& name : state.fonts)
        EXPECT_TRUE(name.startsWith(QStringLiteral("Pellomar"))) << name.toStdString();
}

// All three groups are changed first and then reset one at a time. After each reset, changes in a
// group not yet reset must still be there, which shows that the methods do not reach into each
// other's lists.
TEST(XSingletonTest, EachInitReplacesOnlyItsOwnLists)
{
    XSingleton state;
    state.FieldList.first()->Alias = QStringLiteral("Price");
    // Shortening the list shows that FieldInit builds it anew and does not just clear the aliases
    // of the entries it finds.
    state.FieldList.removeLast();
    state.SelectedField = 7;
    state.CounterList.first()->Start = 42;
    state.SelectedCounter = 3;
    state.ExcelList.first()->Alias = QStringLiteral("Name");
    state.SelectedExcelField = 5;

    state.FieldInit();
    EXPECT_EQ(namesOf(state.FieldList), expectedNames(QStringLiteral("Field : F%1"), 10));
    EXPECT_TRUE(state.FieldList.first()->Alias.isEmpty());
    EXPECT_EQ(state.SelectedField, 0);
    EXPECT_EQ(state.CounterList.first()->Start, 42);
    EXPECT_EQ(state.SelectedCounter, 3);
    EXPECT_EQ(state.ExcelList.first()->Alias, QStringLiteral("Name"));

    state.CounterInit();
    EXPECT_EQ(state.CounterList.first()->Start, 1);
    EXPECT_EQ(state.SelectedCounter, 0);
    EXPECT_EQ(state.SelectedExcelField, 5);

    // Set just before ExcelInit, which rebuilds both column lists together; resetting one alone
    // would leave this heading behind.
    state.ExcelFirstRowRetrieveList.first()->Alias = QStringLiteral("Heading");
    state.ExcelInit();
    EXPECT_TRUE(state.ExcelList.first()->Alias.isEmpty());
    EXPECT_TRUE(state.ExcelFirstRowRetrieveList.first()->Alias.isEmpty());
    EXPECT_EQ(state.SelectedExcelField, 0);
}

TEST(XSingletonTest, ResetToSystemProvider)
{
    XSingleton state;
    // Differs from the C locale that provider starts with, so the check passes only if the value
    // was really taken over.
    state.systemprovider = QLocale(QLocale::German, QLocale::Germany);
    state.ResetToSystemProvider();
    EXPECT_EQ(state.provider, QLocale(QLocale::German, QLocale::Germany));
}

TEST(XCanvasSingletonTest, FreshStateIsEmpty)
{
    // A local object, so the canvas shared through Instance has no influence on these defaults.
    const XCanvasSingleton canvas;
    EXPECT_EQ(canvas.QRMaxCounter, 10);
    EXPECT_EQ(canvas.QRCounter, 0);
    EXPECT_TRUE(canvas.RootPage.isNull());
    EXPECT_EQ(canvas.MarqueeAnchor, QPointF(0, 0));
    EXPECT_EQ(canvas.MarqueeEnd, QPointF(0, 0));
    EXPECT_EQ(canvas.HandleSize, 0.0);
    EXPECT_EQ(canvas.CurrentZIndex, 0);
    EXPECT_FALSE(canvas.XShapeList || canvas.XSelectionList);
    EXPECT_FALSE(canvas.LabelBackground || canvas.InterimBackground);
    EXPECT_FALSE(canvas.InterimPageVO || canvas.InterimLabelVO);
    EXPECT_FALSE(canvas.InterimTransit || canvas.FromSelectImageNoCleanUp);
}

// The limit itself is not narrow: 1024 gives false and 1023 gives true. Testing both sides of it
// catches a comparison that is off by one.
TEST(FlyoutHelperTest, NarrowBelow1024)
{
    platform::Window& window = platform::Window::Current();
    window.resize(1024, 600);
    EXPECT_FALSE(FlyoutHelper::SmallWindowWidth());
    window.resize(1023, 600);
    EXPECT_TRUE(FlyoutHelper::SmallWindowWidth());
    // The window is shared, so it is left at a wide size for whatever uses it next.
    window.resize(1280, 800);
}
