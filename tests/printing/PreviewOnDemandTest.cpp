// Preview sheets built when they are wanted: a build makes only the sheets near the top, any other sheet is
// built later from where the variable data stood before it, in any order, and shows exactly what a build of
// every sheet in turn showed; the page builds sheets as they scroll into view and lets go of those far away.
#include "PreviewFixtures.h"

#include "app/state/PeopleVO.h"
#include "platform/ui/TextBlock.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace printingtest {
namespace {

// The texts of every label of a sheet, in position order.
QStringList labelTexts(const SheetCanvas& sheet)
{
    QStringList texts;
    for (qsizetype i = 0; i < sheet.Children().Count(); ++i) {
        const auto* label = dynamic_cast<const SheetCanvas*>(sheet.Children().at(i).get());
        if (!label)
            continue;
        for (qsizetype j = 0; j < label->Children().Count(); ++j) {
            if (const auto* text = dynamic_cast<const platform::ui::TextBlock*>(label->Children().at(j).get()))
                texts.append(text->Text);
        }
    }
    return texts;
}

struct OnDemandCase {
    const char* name;
    QString textType;
    int start;
    int labels;
};

class PreviewOnDemand : public SheetTest, public ::testing::WithParamInterface<OnDemandCase> {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        for (const char* name : {"Ann", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus"})
            state.PeopleList.append(std::make_shared<Rad::Iviru::Value::PeopleVO>(QString::fromLatin1(name)));
    }

    // Types a value for every label into free field F01, as the print prompt does.
    void TypeFieldValues(int labels)
    {
        auto& field = *state.FieldList[0];
        field.SetNumLabelList(labels);
        for (int n = 0; n < labels; ++n)
            field.SetValue(n, QStringLiteral("value %1").arg(n + 1));
    }

    void Build(const OnDemandCase& c)
    {
        TypeFieldValues(c.labels + c.start);
        boxes.start = QString::number(c.start);
        sheets.counts.startLabelSpecifiedByUser = c.start;
        boxes.labels = QString::number(c.labels);
        sheets.NumLabelTextChanged(boxes.labels);
    }
};

TEST_P(PreviewOnDemand, ASheetBuiltLaterInAnyOrderShowsWhatABuildOfEverySheetShowed)
{
    const OnDemandCase& c = GetParam();
    AddText(c.textType);
    AddText(QStringLiteral("Counter : C02"), 4, 40);

    // Every sheet in reach: the whole walk, sheet after sheet.
    sheets.Viewport.landscapeDisplay = false;
    sheets.Viewport.windowHeight = 1e9;
    Build(c);
    QList<QStringList> walked;
    for (const PreviewSheet& sheet : sheets.previewSheets) {
        ASSERT_TRUE(sheet.canvas);
        walked.append(labelTexts(*sheet.canvas));
    }
    ASSERT_EQ(walked.size(), 6);

    sheets.Viewport.landscapeDisplay = true;
    sheets.Viewport.windowHeight = 800;
    Build(c);
    ASSERT_EQ(sheets.previewSheets.size(), walked.size());
    // The sheet on screen and the next one; the build reset the free fields it read.
    EXPECT_TRUE(sheets.previewSheets[0].canvas && sheets.previewSheets[1].canvas);
    for (int page = 2; page < sheets.previewSheets.size(); ++page)
        EXPECT_FALSE(sheets.previewSheets[page].canvas) << page;
    EXPECT_TRUE(state.FieldList[0]->currentValueList.isEmpty());

    // A print in between steps every object through the whole job again.
    sheets.CollectPrintSheets();
    sheets.canvasPages.clear();
    for (const int page : {5, 3, 4, 0, 2, 1, 5}) {
        sheets.KeepPreviewSheets(-1, -1);
        const std::shared_ptr<SheetCanvas> canvas = sheets.PreviewCanvas(page);
        ASSERT_TRUE(canvas) << page;
        EXPECT_EQ(labelTexts(*canvas), walked[page]) << "sheet " << page;
        EXPECT_EQ(sheets.PreviewCanvas(page), canvas) << "kept until let go";
    }
    EXPECT_FALSE(sheets.PreviewCanvas(6));
    EXPECT_FALSE(sheets.PreviewCanvas(-1));
}

INSTANTIATE_TEST_SUITE_P(VariableData, PreviewOnDemand,
                         ::testing::Values(OnDemandCase{"counter", QStringLiteral("Counter : C01"), 1, 180},
                                           OnDemandCase{"contacts_wrapping", QStringLiteral("Contact : Name"), 1, 180},
                                           OnDemandCase{"typed_free_field", QStringLiteral("Field : F01"), 1, 180},
                                           OnDemandCase{"start_on_the_third_sheet", QStringLiteral("Field : F01"), 65,
                                                        100}),
                         [](const auto& info) { return std::string(info.param.name); });

using PreviewOnDemandBuild = SheetTest;

TEST_F(PreviewOnDemandBuild, OnlyTheSheetsNearTheTopAreBuiltAtFirst)
{
    AddText(QStringLiteral("Counter : C01"));
    boxes.copies = QStringLiteral("50");
    sheets.CopyTextChanged(boxes.copies);
    ASSERT_EQ(sheets.previewSheets.size(), 50);
    // Two sheets of 30 labels each: the one on screen and the next.
    EXPECT_EQ(log->size(), 60);
    EXPECT_EQ(log->last(), QStringLiteral("00060"));
    log->clear();
    ASSERT_TRUE(sheets.PreviewCanvas(49));
    // The walk to the last sheet builds each sheet in between once and keeps none of them.
    EXPECT_EQ(log->size(), 48 * 30);
    EXPECT_EQ(log->last(), QStringLiteral("01500"));
    for (int page = 2; page < 49; ++page)
        ASSERT_FALSE(sheets.previewSheets[page].canvas) << page;
    log->clear();
    ASSERT_TRUE(sheets.PreviewCanvas(30));
    EXPECT_EQ(log->size(), 30) << "a sheet already walked is built alone";
    EXPECT_EQ(log->first(), QStringLiteral("00901"));
}

using PreviewPageOnDemand = PreviewTest;

TEST_F(PreviewPageOnDemand, SheetsAreBuiltAsTheyScrollIntoViewAndLetGoFarAway)
{
    AddText(QStringLiteral("Counter : C01"));
    PreviewPage& p = ShowPreview();
    p.CopyText->setText(QStringLiteral("20"));
    ASSERT_EQ(p.sheets.previewSheets.size(), 20);
    QApplication::processEvents();
    const auto built = [&] {
        QList<int> pages;
        for (int page = 0; page < p.sheets.previewSheets.size(); ++page) {
            if (p.sheets.previewSheets[page].canvas)
                pages.append(page);
        }
        return pages;
    };
    EXPECT_EQ(built(), (QList<int>{0, 1}));

    QScrollBar* bar = p.previewScroller->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    p.previewScroller->viewport()->repaint();
    const QList<int> atTheEnd = built();
    ASSERT_FALSE(atTheEnd.isEmpty());
    EXPECT_EQ(atTheEnd.last(), 19) << "the last sheet is built once it is painted";
    EXPECT_GT(atTheEnd.first(), 15) << "sheets far above are let go";
    EXPECT_LE(atTheEnd.size(), 4);
    EXPECT_EQ(labelTexts(*p.sheets.previewSheets[19].canvas).first(), QStringLiteral("00571"));

    bar->setValue(0);
    QApplication::processEvents();
    p.previewScroller->viewport()->repaint();
    EXPECT_EQ(built().first(), 0);
    EXPECT_EQ(labelTexts(*p.sheets.previewSheets[0].canvas).first(), QStringLiteral("00001"));
    EXPECT_FALSE(p.sheets.previewSheets[19].canvas);
}

} // namespace
} // namespace printingtest
