/*
 * Checks a panel that flows text from a block into overflow columns made by a template, and the
 * converters between truth values and visibilities. Fake elements replace real text: each line is
 * 10 units high, so the expected sizes can be worked out by hand. The panel links each element to
 * the next as its overflow target, and the fakes keep the link back, so a column can ask its
 * source where it stopped. A column's measure is therefore right only once its source has been
 * measured.
 */
#include "app/pagesupport/RichTextColumns.h"
#include "app/pagesupport/ValueConverters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Rad::Iviru::XCanvas::Common;

namespace {

// Text of a number of lines, 10 units high each, in elements at most 100 units wide; a column shows the lines
// its source could not, as many as its height holds.
constexpr double LineHeight = 10;
constexpr double ColumnWidth = 100;

// One template serves as both the block and the column, since they differ only in the base class
// and in where their text starts.
template <typename Base> class FakeText : public Base {
public:
    explicit FakeText(int lines) : m_lines(lines) {}
    void Measure(const QSizeF& available) override
    {
        const int start = first();
        const int fits = static_cast<int>(available.height() / LineHeight);
        // The end is the index after the last line shown. A column whose source ended at 3,
        // measured 30 high, fits 3 lines and ends at 6. The lower bound of 0 keeps the end from
        // falling before the start.
        m_end = start + std::max(0, std::min(fits, m_lines - start));
        // The width does not depend on the lines shown, so a column too low for a single line
        // still asks for its full width.
        m_desired = QSizeF(std::min(ColumnWidth, available.width()), (m_end - start) * LineHeight);
    }
    QSizeF DesiredSize() const override { return m_desired; }
    void Arrange(const QRectF& rect) override { arranged = rect; }
    bool HasOverflowContent() const override { return m_end < m_lines; }
    void SetOverflowContentTarget(RichTextBlockOverflow* target) override
    {
        // The former target loses its link back before the new one is set, so a column cut from
        // the chain knows it has no source. The casts give null for a null target, which makes
        // cutting the chain a plain call with nullptr.
        if (auto* old = dynamic_cast<FakeText<RichTextBlockOverflow>*>(m_target))
            old->source = nullptr;
        m_target = target;
        if (auto* next = dynamic_cast<FakeText<RichTextBlockOverflow>*>(target))
            next->source = this;
    }

    RichTextBlockOverflow* target() const { return m_target; }
    int end() const { return m_end; }
    RichTextElement* source = nullptr;
    QRectF arranged;

private:
    int first() const
    {
        // The block is the head of the chain and starts at the first line.
        if (!std::is_same_v<Base, RichTextBlockOverflow>)
            return 0;
        // A column cut off from the chain has nothing to show.
        if (const auto* block = dynamic_cast<const FakeText<RichTextBlock>*>(source))
            return block->end();
        if (const auto* column = dynamic_cast<const FakeText<RichTextBlockOverflow>*>(source))
            return column->end();
        // Starting past the last line makes such a column show nothing and report no overflow.
        return m_lines;
    }

    int m_lines;
    int m_end = 0;
    QSizeF m_desired;
    RichTextBlockOverflow* m_target = nullptr;
};

using FakeBlock = FakeText<RichTextBlock>;
using FakeColumn = FakeText<RichTextBlockOverflow>;

struct Template {
    std::shared_ptr<DataTemplate> value = std::make_shared<DataTemplate>();
    std::shared_ptr<int> made = std::make_shared<int>(0);
    explicit Template(int lines)
    {
        // The counter is shared with the lambda, so a test can read how many columns were made
        // while the panel holds the template.
        value->LoadContent = [lines, made = made] {
            ++*made;
            return std::make_unique<FakeColumn>(lines);
        };
    }
};

FakeColumn* column(const RichTextColumns& panel, std::size_t i)
{
    // Child 0 is the block, so column i is child i + 1.
    return dynamic_cast<FakeColumn*>(panel.Children().at(i + 1));
}

} // namespace

TEST(RichTextColumns, WithoutContentNothingIsMeasuredAndWithoutTemplateOnlyTheBlockShows)
{
    RichTextColumns panel;
    EXPECT_EQ(panel.MeasureOverride(QSizeF(500, 30)), QSizeF(0, 0));
    EXPECT_TRUE(panel.Children().empty());

    auto block = std::make_shared<FakeBlock>(10);
    panel.SetRichTextContent(block);
    EXPECT_EQ(panel.MeasureOverride(QSizeF(500, 30)), QSizeF(100, 30));
    ASSERT_EQ(panel.Children().size(), 1u);
    // Three of the ten lines fit into a height of 30; the rest stays hidden, as there is no
    // template to make a column from.
    EXPECT_TRUE(block->HasOverflowContent());
}

TEST(RichTextColumns, ABlockAsWideAsTheSpaceGetsNoColumns)
{
    RichTextColumns panel;
    Template columns(10);
    panel.SetRichTextContent(std::make_shared<FakeBlock>(10));
    panel.SetColumnTemplate(columns.value);
    EXPECT_EQ(panel.MeasureOverride(QSizeF(100, 30)), QSizeF(100, 30));
    EXPECT_EQ(panel.Children().size(), 1u);
    // Seven lines still overflow, but the block has used the whole width, so the template is not
    // even asked.
    EXPECT_EQ(*columns.made, 0);
}

TEST(RichTextColumns, ColumnsFollowTheWidthAndAreReusedAddedAndCut)
{
    RichTextColumns panel;
    Template columns(10);
    auto block = std::make_shared<FakeBlock>(10);
    panel.SetRichTextContent(block);
    panel.SetColumnTemplate(columns.value);

    // 100 for the block, 100 for the first column, the 50 left for the second; a line still overflows.
    EXPECT_EQ(panel.MeasureOverride(QSizeF(250, 30)), QSizeF(250, 30));
    ASSERT_EQ(panel.Children().size(), 3u);
    EXPECT_EQ(*columns.made, 2);
    EXPECT_EQ(block->target(), column(panel, 0));
    EXPECT_EQ(column(panel, 0)->target(), column(panel, 1));
    EXPECT_EQ(column(panel, 1)->end(), 9);

    FakeColumn* first = column(panel, 0);
    panel.MeasureOverride(QSizeF(250, 30));
    EXPECT_EQ(*columns.made, 2); // the same chain, nothing new
    EXPECT_EQ(column(panel, 0), first);

    // Wider: one more column shows the last line, and the chain stops there.
    EXPECT_EQ(panel.MeasureOverride(QSizeF(1000, 30)), QSizeF(400, 30));
    EXPECT_EQ(panel.Children().size(), 4u);
    EXPECT_EQ(*columns.made, 3);
    // Starting at 9, this column shows the one line left. Four elements of 100 give the width of
    // 400, though 1000 was on offer.
    EXPECT_EQ(column(panel, 2)->end(), 10);
    EXPECT_FALSE(column(panel, 2)->HasOverflowContent());

    // Narrower: the surplus goes from the list and the children, and the last kept link is cut.
    EXPECT_EQ(panel.MeasureOverride(QSizeF(150, 30)), QSizeF(150, 30));
    ASSERT_EQ(panel.Children().size(), 2u);
    EXPECT_EQ(column(panel, 0), first);
    EXPECT_EQ(first->target(), nullptr);
    // Less than one column's width: the block shrinks to 90 and takes it all, leaving no room for
    // the column kept so far.
    EXPECT_EQ(panel.MeasureOverride(QSizeF(90, 30)), QSizeF(90, 30));
    EXPECT_EQ(panel.Children().size(), 1u);
    EXPECT_EQ(block->target(), nullptr);

    // Taller: the text fits the block, no column is needed.
    panel.MeasureOverride(QSizeF(1000, 200));
    EXPECT_EQ(panel.Children().size(), 1u);
}

TEST(RichTextColumns, ANewTemplateOrContentDropsTheChainAndArrangingPlacesTheChildrenSideBySide)
{
    RichTextColumns panel;
    Template columns(10);
    panel.SetRichTextContent(std::make_shared<FakeBlock>(10));
    panel.SetColumnTemplate(columns.value);
    panel.MeasureOverride(QSizeF(1000, 40));
    ASSERT_EQ(panel.Children().size(), 3u);

    Template others(10);
    panel.SetColumnTemplate(others.value);
    // The children go as soon as the template changes, without waiting for the next measure, and
    // the block's link to the old columns is cut with them.
    EXPECT_TRUE(panel.Children().empty());
    EXPECT_EQ(std::dynamic_pointer_cast<FakeBlock>(panel.RichTextContent())->target(), nullptr);
    panel.MeasureOverride(QSizeF(1000, 40));
    EXPECT_EQ(*others.made, 2);
    EXPECT_EQ(*columns.made, 2);

    // Each child is given its measured width and the full height of 55, placed at x = 0, 100 and
    // 200. The size returned keeps the measured height of 40.
    EXPECT_EQ(panel.ArrangeOverride(QSizeF(1000, 55)), QSizeF(300, 40));
    EXPECT_EQ(column(panel, 0)->arranged, QRectF(100, 0, 100, 55));
    EXPECT_EQ(column(panel, 1)->arranged, QRectF(200, 0, 100, 55));

    // Holding the old block here keeps it alive after the panel lets go of it, so its link can
    // still be checked.
    const auto replaced = std::dynamic_pointer_cast<FakeBlock>(panel.RichTextContent());
    ASSERT_NE(replaced->target(), nullptr);
    panel.SetRichTextContent(std::make_shared<FakeBlock>(3));
    EXPECT_TRUE(panel.Children().empty());
    EXPECT_EQ(replaced->target(), nullptr); // the columns it led into are gone
    // Three lines need 30 of the 40 available, so the new content gets no column.
    EXPECT_EQ(panel.MeasureOverride(QSizeF(1000, 40)), QSizeF(100, 30));

    // A template that makes nothing ends the columns without failing.
    Template none(10);
    none.value->LoadContent = [] { return std::unique_ptr<RichTextBlockOverflow>(); };
    panel.SetRichTextContent(std::make_shared<FakeBlock>(10));
    panel.SetColumnTemplate(none.value);
    EXPECT_EQ(panel.MeasureOverride(QSizeF(1000, 40)), QSizeF(100, 40));
    EXPECT_EQ(panel.Children().size(), 1u);
}

TEST(ValueConverters, TruthValuesBecomeVisibilitiesAndNegations)
{
    using App1::Common::BooleanToVisibilityConverter;
    const QVariant visible = QVariant::fromValue(Visibility::Visible);
    const QVariant collapsed = QVariant::fromValue(Visibility::Collapsed);
    // Only a QVariant that really holds the boolean true is visible. Nothing is converted, so the
    // number 1 and the text "true" both collapse.
    const std::pair<QVariant, QVariant> toVisibility[] = {
        {QVariant(true), visible},
        {QVariant(false), collapsed},
        {QVariant(), collapsed},
        {QVariant(1), collapsed},
        {QVariant(QStringLiteral("true")), collapsed},
    };
    for (const auto& [value, expected] : toVisibility)
        EXPECT_EQ(BooleanToVisibilityConverter::Convert(value), expected) << value.typeName();
    // The way back is as strict: only Visible gives true, and even a boolean true gives false
    // because it is not a visibility.
    const std::pair<QVariant, bool> back[] = {
        {visible, true}, {collapsed, false}, {QVariant(), false}, {QVariant(true), false}, {QVariant(0), false}};
    for (const auto& [value, expected] : back)
        EXPECT_EQ(BooleanToVisibilityConverter::ConvertBack(value), QVariant(expected)) << value.typeName();

    // Only a boolean true negates to false; anything else, an absent value or a visibility
    // included, counts as not true and gives true. Both directions share this table.
    const std::pair<QVariant, bool> negation[] = {
        {QVariant(true), false}, {QVariant(false), true}, {QVariant(), true}, {QVariant(0), true}, {visible, true}};
    for (const auto& [value, expected] : negation) {
        EXPECT_EQ(BooleanNegationConverter::Convert(value), QVariant(expected)) << value.typeName();
        EXPECT_EQ(BooleanNegationConverter::ConvertBack(value), QVariant(expected)) << value.typeName();
    }
}

namespace {

// A column that takes no width, whatever it shows.
class NarrowColumn : public FakeColumn {
public:
    using FakeColumn::FakeColumn;
    // The height is passed on unchanged, so the column still shows its lines but never uses up any
    // of the panel's free width.
    QSizeF DesiredSize() const override { return QSizeF(0, FakeColumn::DesiredSize().height()); }
};

} // namespace

TEST(RichTextColumns, ColumnsThatShowNothingEndTheChain)
{
    // Each case once looped for ever, making columns; the template gives up after 1000 so that a fault fails.
    struct Case {
        const char* what;
        QSizeF available;
        double columnWidth;
    };
    // In the first case the free width never shrinks, as each column takes 0 of it. In the second,
    // infinity less 100 is still infinity, and a height of 5 fits no line, so the overflow never
    // ends either.
    const Case cases[] = {
        {"columns of no width", QSizeF(500, 30), 0},
        {"below one line in unbounded width", QSizeF(std::numeric_limits<double>::infinity(), 5), ColumnWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RichTextColumns panel;
        auto made = std::make_shared<int>(0);
        auto columns = std::make_shared<DataTemplate>();
        const double width = c.columnWidth;
        columns->LoadContent = [made, width]() -> std::unique_ptr<RichTextBlockOverflow> {
            if (++*made > 1000)
                return nullptr;
            if (width == 0)
                return std::make_unique<NarrowColumn>(10);
            return std::make_unique<FakeColumn>(10);
        };
        panel.SetRichTextContent(std::make_shared<FakeBlock>(10));
        panel.SetColumnTemplate(columns);
        panel.MeasureOverride(c.available);
        // Making one column is enough to find that it brings nothing; it stays in the panel beside
        // the block, hence two children.
        EXPECT_EQ(*made, 1);
        EXPECT_EQ(panel.Children().size(), 2u);
    }
}
