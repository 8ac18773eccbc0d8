/*
 * Checks the built-in label catalogue against the table it is built from: grouping, lookups, item
 * values, size titles, change notices and pictures. Expected rows are worked out from
 * LabelTemplateTable::Load and compared with what LabelDataSource hands out. The catalogue is
 * shared, and its build takes units and cultures from State(), so a test that changes those calls
 * ResetDataSource before it looks items up. Comparing two groups or two items compares pointers,
 * which tests for the same object; geometry is dereferenced where equal values are meant.
 */
#include "TemplateTestState.h"
#include "support/QtPrinters.h"

#include "templates/LabelDataGroup.h"
#include "templates/LabelDataItem.h"
#include "templates/LabelDataSource.h"
#include "templates/LabelTemplateTable.h"

#include <QStringList>

#include <stdexcept>

using namespace Rad::Iviru::XCanvas::Data;

namespace {

// Ids in the collection's own order, so comparing them with a list checks order and duplicates as
// well as membership.
QStringList GroupIds()
{
    QStringList ids;
    for (const auto& group : *LabelDataSource::GetGroups(QStringLiteral("AllGroups")))
        ids.append(group->UniqueId());
    return ids;
}

// Where in the built-in table each item of a group came from.
QList<int> RowsOf(const LabelDataGroup& group)
{
    const QList<QStringList> table = LabelTemplateTable::Load();
    QList<int> rows;
    // The search only moves forward. Items that share a name therefore take successive rows, and
    // an item out of table order runs off the end and gets a row number no table row has, which
    // fails the comparison without reading past the table.
    int from = 0;
    for (const auto& item : group.Items()) {
        while (from < table.size() && table[from][0] != item->UniqueId())
            ++from;
        rows.append(from++);
    }
    return rows;
}

// Both ends are included: Range(221, 255) has 35 rows and Range(262, 388) has 127, together the
// 162 Avery labels that GroupLookupsAndTopItems counts.
QList<int> Range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

} // namespace

TEST_F(TemplateCatalogueTest, GroupsCategoriesAndItemsFollowTheTableOrder)
{
    const QStringList cards = {"Agipa", "AOne",     "APLI",   "Avery",     "Herma",
                               "MACO",  "MaySpies", "PIMACO", "RankXerox", "Standard"};
    // Brands stand in the order of their first row. Standard follows Avery because its first label
    // row is 256, although more of its rows come at 819.
    const QStringList labels = {"Agipa", "AOne", "APLI", "Avery",  "Standard", "Brother", "ERO",       "Formtec",
                                "Herma", "HP",   "MACO", "MACTac", "MaySpies", "PIMACO",  "RankXerox", "Zweckform"};
    // A group id is category and brand joined without a separator, as in "LabelsAvery". Ten card
    // brands, sixteen label brands and one paper brand make the 27 groups expected elsewhere.
    QStringList expected;
    for (const QString& brand : cards)
        expected.append(QStringLiteral("Cards & Tags") + brand);
    for (const QString& brand : labels)
        expected.append(QStringLiteral("Labels") + brand);
    expected.append(QStringLiteral("PapersStandard"));
    EXPECT_EQ(GroupIds(), expected);

    const auto categories = LabelDataSource::GetCategories();
    // An ASSERT, since the loop below indexes three categories and three expected brands.
    ASSERT_EQ(categories->size(), 3);
    const QList<std::pair<QString, QStringList>> brands = {
        {"Cards & Tags", cards}, {"Labels", labels}, {"Papers", {"Standard"}}};
    int items = 0;
    for (int c = 0; c < 3; ++c) {
        const auto& category = categories->at(c);
        EXPECT_EQ(category->CategoryName, brands[c].first);
        QStringList names;
        for (const auto& sub : category->SubCategories) {
            names.append(sub->SubCategoryName);
            EXPECT_TRUE(sub->PagesVO.isEmpty());
            EXPECT_TRUE(sub->LabelsVO.isEmpty());
            ASSERT_TRUE(sub->LabelDataGroup);
            // The category tree and the lookup by id must lead to the same group object, not to
            // two equal ones.
            EXPECT_EQ(sub->LabelDataGroup, LabelDataSource::GetGroup(category->CategoryName + sub->SubCategoryName));
            items += sub->LabelDataGroup->Items().Count();
        }
        EXPECT_EQ(names, brands[c].second);
    }
    EXPECT_EQ(items, 939);

    // Every group holds the rows of its category and brand, in row order.
    const QList<QStringList> table = LabelTemplateTable::Load();
    // The expected rows come from a plain scan of the table, so a row that is lost, repeated or
    // put into the wrong group shows up as a different list.
    for (const auto& group : *LabelDataSource::GetGroups(QStringLiteral("AllGroups"))) {
        QList<int> expectedRows;
        for (int r = 0; r < table.size(); ++r) {
            if (table[r][LabelTemplateTable::Category] + table[r][LabelTemplateTable::Brand] == group->UniqueId())
                expectedRows.append(r);
        }
        EXPECT_EQ(RowsOf(*group), expectedRows) << group->UniqueId().toStdString();
    }

    // Grouping is by name: the Avery labels come in two runs with Standard rows between them.
    const auto avery = LabelDataSource::GetGroup(QStringLiteral("LabelsAvery"));
    ASSERT_TRUE(avery);
    EXPECT_EQ(RowsOf(*avery), Range(221, 255) + Range(262, 388));
    const auto standard = LabelDataSource::GetGroup(QStringLiteral("LabelsStandard"));
    ASSERT_TRUE(standard);
    EXPECT_EQ(RowsOf(*standard), Range(256, 261) + Range(819, 823));
}

TEST_F(TemplateCatalogueTest, ItemLookupNeedsExactlyOneExactMatch)
{
    // The trailing space belongs to the product name in the table; the lookup does not trim, as
    // the first missing name below shows.
    const auto address = LabelDataSource::GetItem(QStringLiteral("J8159 Inkjet White Address "));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->PageVO()->ProductName, QStringLiteral("J8159 Inkjet White Address "));
    EXPECT_EQ(address->Group()->UniqueId(), QStringLiteral("LabelsAvery"));

    // These differ by the trailing space or by case, or are no item name at all. "5361 Laminated
    // ID Card" does exist, at row 74, but a name must match exactly one item, so
    // ItemReadsEveryColumnOfItsRow reaches it through its group.
    for (const char* missing :
         {"J8159 Inkjet White Address", "j8159 inkjet white address ", "5361 Laminated ID Card", "", "AllGroups"})
        EXPECT_FALSE(LabelDataSource::GetItem(QString::fromLatin1(missing))) << missing;
    EXPECT_FALSE(LabelDataSource::GetItem(QString()));

    const auto fallback = LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->ProductDesc(), QStringLiteral("Business Card (A4) - 3x1"));
    EXPECT_EQ(fallback->Group()->Items().at(2), fallback); // row 2 of the table, third of Agipa's cards
}

TEST_F(TemplateCatalogueTest, GroupLookupsAndTopItems)
{
    const auto avery = LabelDataSource::GetGroup(QStringLiteral("LabelsAvery"));
    ASSERT_TRUE(avery);
    EXPECT_EQ(avery->Items().Count(), 162);
    // TopItems stops at twelve of the 162 items and keeps their order.
    const auto top = avery->TopItems();
    ASSERT_EQ(top.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(top[i], avery->Items().at(i));

    const auto hp = LabelDataSource::GetGroup(QStringLiteral("LabelsHP"));
    ASSERT_TRUE(hp);
    // With four items HP is below the limit of twelve, so the whole list comes back.
    EXPECT_EQ(hp->TopItems(), hp->Items().Items());
    EXPECT_EQ(hp->TopItems().size(), 4);

    // TopItems follows the live collection.
    hp->Items().RemoveAt(0);
    EXPECT_EQ(hp->TopItems().size(), 3);

    for (const char* missing : {"Labels Avery", "Avery", "labelsavery", ""})
        EXPECT_FALSE(LabelDataSource::GetGroup(QString::fromLatin1(missing))) << missing;

    EXPECT_EQ(LabelDataSource::GetGroups(QStringLiteral("AllGroups"))->Count(), 27);
    // The name must match exactly: other case, an added space and a null string are all refused.
    for (const QString& wrong : {QStringLiteral("allgroups"), QStringLiteral("AllGroups "), QString()}) {
        // ADD_FAILURE is reached only if nothing was thrown. An exception of another type leaves
        // this handler and fails the test as well.
        try {
            LabelDataSource::GetGroups(wrong);
            ADD_FAILURE() << "no error for " << wrong.toStdString();
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Only 'AllGroups' is supported as a collection of groups");
        }
    }
}

// Walks the whole catalogue for the values that do not vary from row to row, and for those that an
// item, its page and its group must agree on.
TEST_F(TemplateCatalogueTest, EveryItemCarriesInchesPortraitAndTheGreyTile)
{
    int items = 0;
    for (const auto& group : *LabelDataSource::GetGroups(QStringLiteral("AllGroups"))) {
        for (const auto& item : group->Items()) {
            ++items;
            const auto page = item->PageVO();
            const auto label = item->LabelVO();
            EXPECT_EQ(page->Units, QStringLiteral("IN"));
            EXPECT_EQ(label->Units, QStringLiteral("IN"));
            EXPECT_EQ(label->Layout, QStringLiteral("Portrait"));
            EXPECT_EQ(item->ImagePath(), QStringLiteral("Assets/LightGray.png"));
            EXPECT_EQ(item->ProductName(), item->UniqueId());
            EXPECT_EQ(page->ProductName, item->UniqueId());
            EXPECT_EQ(page->ProductDescription, item->ProductDesc());
            EXPECT_EQ(item->Group(), group);
        }
    }
    // The count proves that the loops ran; without it an empty catalogue would pass.
    EXPECT_EQ(items, 939);
}

TEST_F(TemplateCatalogueTest, ItemReadsEveryColumnOfItsRow)
{
    // "5361 Laminated ID Card" row 74: margins, spaces, rows and columns all differ from each other.
    const auto cards = LabelDataSource::GetGroup(QStringLiteral("Cards & TagsAvery"));
    ASSERT_TRUE(cards);
    // Turns a table row into an index within the group: Avery's cards begin at row 26, so row 74
    // is item 48. The name check below stops the test if rows have shifted.
    const auto item = cards->Items().at(74 - 26);
    ASSERT_EQ(item->UniqueId(), QStringLiteral("5361 Laminated ID Card"));
    const auto page = item->PageVO();
    const auto label = item->LabelVO();
    EXPECT_EQ(page->ProductDescription, QStringLiteral("Laminated ID Card (Letter) - 3x1"));
    EXPECT_EQ(page->Media, QStringLiteral("iso-letter"));
    EXPECT_DOUBLE_EQ(page->Width, 8.5);
    EXPECT_DOUBLE_EQ(page->Height, 11.0);
    EXPECT_DOUBLE_EQ(label->Width, 3.25);
    EXPECT_DOUBLE_EQ(label->Height, 2.0);
    EXPECT_DOUBLE_EQ(label->HorizontalSpace, 0.0);
    EXPECT_DOUBLE_EQ(label->VerticalSpace, 1.667);
    EXPECT_EQ(page->Rows, 3);
    EXPECT_EQ(page->Columns, 1);
    EXPECT_DOUBLE_EQ(page->LeftMargin, 4.321);
    EXPECT_DOUBLE_EQ(page->TopMargin, 0.833);
    // Titles drop trailing zeros, so 11.0 shows as 11 and the label height 2.0 as 2.
    EXPECT_EQ(item->PageSizeTitle(), QStringLiteral("8.5x11"));
    EXPECT_EQ(item->LabelSizeTitle(), QStringLiteral("3.25x2"));
}

// One row of the title test: the units text and culture to build with, the item to look up and the
// two titles expected. The titles are UTF-8, because the Arabic decimal separator lies outside
// Latin-1.
struct TitleCase {
    const char* units;
    QLocale::Language language;
    QLocale::Territory territory;
    const char* identifier;
    const char* pageTitle;
    const char* labelTitle;
};

// Names the case in the test output, where GoogleTest would otherwise dump the bytes of the
// struct.
void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << '"' << c.identifier << "\" " << c.units << ' ' << QLocale(c.language, c.territory).name().toStdString();
}

class TemplateTitleTest : public TemplateCatalogueTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TemplateTitleTest, TitlesFollowUnitsAndTheUsersCulture)
{
    const TitleCase& c = GetParam();
    State().Units = QString::fromLatin1(c.units);
    State().systemprovider = QLocale(c.language, c.territory);
    State().provider = State().systemprovider;
    // Titles are made during the build, so units and cultures have to be set before this call;
    // items built earlier keep their old titles.
    LabelDataSource::ResetDataSource();

    const auto item = LabelDataSource::GetItem(QString::fromLatin1(c.identifier));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->PageSizeTitle(), QString::fromUtf8(c.pageTitle));
    EXPECT_EQ(item->LabelSizeTitle(), QString::fromUtf8(c.labelTitle));
    // The table itself is read with a decimal point whatever the culture.
    EXPECT_GT(item->PageVO()->Width, 1.0);
    // Under a German or French culture a table number such as 8.268 would be misread if the build
    // parsed it with that culture.
    EXPECT_DOUBLE_EQ(LabelDataSource::GetItem(QStringLiteral("A4 Size"))->PageVO()->Width, 8.268);
}

// Centimetre titles multiply by 2.54, round to two decimals and put spaces around the x: 8.268 in
// is 21.00072 cm and shows as 21, 11.69 in is 29.6926 cm and shows as 29.69. Inch titles show the
// table's value with up to three decimals and no spaces. Page and label of "A4 Size" differ in
// height, 11.693 against 11.69, which tells apart the two sources of the titles.
INSTANTIATE_TEST_SUITE_P(
    Titles, TemplateTitleTest,
    ::testing::Values(
        TitleCase{"Inches", QLocale::English, QLocale::UnitedStates, "119480 Business Card", "8.268x11.693",
                  "3.543x1.969"},
        TitleCase{"Centimeters", QLocale::English, QLocale::UnitedStates, "119480 Business Card", "21 x 29.7", "9 x 5"},
        TitleCase{"Inches", QLocale::English, QLocale::UnitedStates, "Letter Size", "8.5x11", "8.5x11"},
        TitleCase{"Centimeters", QLocale::English, QLocale::UnitedStates, "Letter Size", "21.59 x 27.94",
                  "21.59 x 27.94"},
        TitleCase{"Centimeters", QLocale::English, QLocale::UnitedStates, "DK 1201", "2.79 x 8.99", "2.79 x 8.99"},
        TitleCase{"Inches", QLocale::English, QLocale::UnitedStates, "DK 1201", "1.1x3.54", "1.1x3.54"},
        // Only the exact text selects centimetres.
        TitleCase{"", QLocale::English, QLocale::UnitedStates, "A4 Size", "8.268x11.693", "8.268x11.69"},
        TitleCase{"centimeters", QLocale::English, QLocale::UnitedStates, "A4 Size", "8.268x11.693", "8.268x11.69"},
        TitleCase{"Centimeters", QLocale::English, QLocale::UnitedStates, "A4 Size", "21 x 29.7", "21 x 29.69"},
        TitleCase{"Centimeters", QLocale::German, QLocale::Germany, "A4 Size", "21 x 29,7", "21 x 29,69"},
        TitleCase{"Inches", QLocale::German, QLocale::Germany, "A4 Size", "8,268x11,693", "8,268x11,69"},
        TitleCase{"Inches", QLocale::French, QLocale::France, "119480 Business Card", "8,268x11,693", "3,543x1,969"},
        // 1.75 in is 4.445 cm: the half goes up, not to the even neighbour.
        TitleCase{"Centimeters", QLocale::English, QLocale::UnitedStates, "5167 Laser Address ", "21.59 x 27.94",
                  "4.45 x 1.27"},
        // Only the separator is the culture's; the digits stay 0 to 9.
        TitleCase{"Inches", QLocale::Arabic, QLocale::Egypt, "A4 Size", "8\u066B268x11\u066B693",
                  "8\u066B268x11\u066B69"}));

TEST_F(TemplateCatalogueTest, BuildReadsInvariantNumbersAndLeavesTheNumberCultureAlone)
{
    // Whatever culture is current, a build reads the table's points and changes no process-wide culture.
    State().systemprovider = QLocale(QLocale::German, QLocale::Germany);
    // German and French write a decimal comma, so together with the invariant culture they show
    // that the parsing does not depend on the current one.
    for (const QLocale& current : {State().invariantProvider, State().systemprovider, QLocale(QLocale::French)}) {
        SCOPED_TRACE(current.name().toStdString());
        State().provider = current;
        // Rebuilds for each culture; otherwise the later rounds would read values parsed in an
        // earlier one.
        LabelDataSource::ResetDataSource();
        EXPECT_EQ(State().provider, current);
        const auto label = LabelDataSource::GetItem(QStringLiteral("J8159 Inkjet White Address "))->LabelVO();
        EXPECT_DOUBLE_EQ(label->Width, 2.52);
        EXPECT_DOUBLE_EQ(label->HorizontalSpace, 0.104);
    }
}

// Holds on to an item, the groups and the categories across a rebuild with other units, then
// compares old and new.
TEST_F(TemplateCatalogueTest, RebuildMakesNewObjectsAndLeavesEarlierOnesAlone)
{
    const auto before = LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    const auto groupsBefore = LabelDataSource::GetGroups(QStringLiteral("AllGroups"));
    const auto categoriesBefore = LabelDataSource::GetCategories();
    ASSERT_TRUE(before);

    State().Units = QStringLiteral("Centimeters");
    LabelDataSource::ResetDataSource();

    const auto after = LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // Geometry stays in inches whatever the units, so the values are equal although the items are
    // different objects and their titles differ.
    EXPECT_EQ(*after->PageVO(), *before->PageVO());
    EXPECT_EQ(*after->LabelVO(), *before->LabelVO());
    EXPECT_EQ(after->PageSizeTitle(), QStringLiteral("21 x 29.7"));
    EXPECT_EQ(before->PageSizeTitle(), QStringLiteral("8.268x11.693"));

    // What was handed out before stays usable and whole.
    EXPECT_EQ(groupsBefore->Count(), 27);
    EXPECT_EQ(categoriesBefore->size(), 3);
    EXPECT_NE(groupsBefore->at(0), LabelDataSource::GetGroups(QStringLiteral("AllGroups"))->at(0));
}

TEST_F(TemplateCatalogueTest, CallersGetCopiesOfTheGeometry)
{
    const auto item = LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    ASSERT_TRUE(item);

    // Applying a template puts its geometry into the application state, where the panels edit it.
    auto& state = State();
    // The state is put back at the end of the block. The checks in between are EXPECTs, because a
    // failed ASSERT would return early and leave the edited geometry behind.
    const auto savedPage = state.PageVO;
    const auto savedLabel = state.LabelVO;
    state.PageVO = item->PageVO();
    state.LabelVO = item->LabelVO();
    state.PageVO->TopMargin = 2.0;
    state.PageVO->Rows = 7;
    state.LabelVO->Height = 0.5;

    const auto again = LabelDataSource::GetItem(QStringLiteral("119482 Business Card"));
    // The table's own values must still be there: the edits to 2.0, 7 and 0.5 went to the copies
    // held by the state.
    EXPECT_DOUBLE_EQ(again->PageVO()->TopMargin, 0.236);
    EXPECT_EQ(again->PageVO()->Rows, 3);
    EXPECT_DOUBLE_EQ(again->LabelVO()->Height, 3.74);
    state.PageVO = savedPage;
    state.LabelVO = savedLabel;

    // A geometry set by a caller is copied in too.
    auto page = item->PageVO();
    page->Width = 5.0;
    item->SetPageVO(page);
    // Changed after the call, so finding 5.0 below shows that the setter copied the object and did
    // not keep the caller's pointer.
    page->Width = 6.0;
    EXPECT_DOUBLE_EQ(item->PageVO()->Width, 5.0);
}

TEST_F(TemplateCatalogueTest, SettersNotifyOnlyRealChanges)
{
    const auto item = LabelDataSource::GetItem(QStringLiteral("DK 1201"));
    ASSERT_TRUE(item);
    QStringList changes;
    item->AddPropertyChanged([&](auto&, const QString& name) { changes.append(name); });

    item->SetUniqueId(item->UniqueId());
    // The same text the item already has from its row, so nothing changes.
    item->SetProductDesc(QStringLiteral("Standard Address Label Roll - 1x1"));
    item->SetPageVO(item->PageVO()); // an equal copy
    item->SetLabelVO(item->LabelVO());
    item->SetGroup(item->Group());
    EXPECT_TRUE(changes.isEmpty()) << changes.join(QLatin1Char(',')).toStdString();

    // Five writes follow but only three notices are expected: repeating the title or the null
    // group is silent, and the label counts because its width goes from 1.1 to 2.0.
    item->SetPageSizeTitle(QStringLiteral("x"));
    item->SetPageSizeTitle(QStringLiteral("x"));
    auto label = item->LabelVO();
    label->Width = 2.0;
    item->SetLabelVO(label);
    item->SetGroup(nullptr);
    item->SetGroup(nullptr);
    EXPECT_EQ(changes, (QStringList{"PageSizeTitle", "LabelVO", "Group"}));
}

TEST_F(TemplateCatalogueTest, ItemPictureLoadsOnFirstReadAndFollowsItsPath)
{
    const auto item = LabelDataSource::GetItem(QStringLiteral("A3 Size"));
    ASSERT_TRUE(item);
    QStringList changes;
    item->AddPropertyChanged([&](auto&, const QString& name) { changes.append(name); });

    const ImageSource tile = item->Image();
    ASSERT_TRUE(tile);
    // The message names the package folder, since a picture that cannot be found there is the
    // likely cause of a failure.
    ASSERT_FALSE(tile->isNull()) << "package folder " << LabelDataItem::BaseUri().toStdString();
    const QColor light = tile->pixelColor(0, 0);
    EXPECT_EQ(item->Image(), tile); // cached

    item->SetImage(QStringLiteral("Assets/DarkGray.png"));
    // One entry only, so the reads above, including the one that loaded the picture, raised no
    // notice.
    EXPECT_EQ(changes, QStringList{"Image"});
    const ImageSource dark = item->Image();
    ASSERT_TRUE(dark && !dark->isNull());
    // A darker pixel proves that the new path replaced the cached picture.
    EXPECT_LT(dark->pixelColor(0, 0).lightness(), light.lightness());

    // A missing file, or one outside the package, still gives a picture that shows nothing.
    for (const char* path : {"Assets/NoSuch.png", "../../../etc/hostname"}) {
        item->SetImage(QString::fromLatin1(path));
        // The pointer is set while the picture behind it is null, so a caller has to test isNull
        // as well as the pointer.
        ASSERT_TRUE(item->Image());
        EXPECT_TRUE(item->Image()->isNull()) << path;
    }

    // Writing the image clears the path; an item without either has no picture.
    changes.clear();
    item->SetImageSource(nullptr);
    EXPECT_TRUE(item->ImagePath().isEmpty());
    EXPECT_EQ(changes, QStringList{"Image"});
    EXPECT_FALSE(item->Image());
    // Built without page, label or group, so the getters must cope with null members and return
    // null or empty values.
    LabelDataItem bare(QStringLiteral("custom"), nullptr, nullptr, nullptr);
    EXPECT_FALSE(bare.Image());
    EXPECT_FALSE(bare.PageVO());
    EXPECT_TRUE(bare.ProductName().isEmpty());
}
