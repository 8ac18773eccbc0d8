/*
 * Builds a known starting point for tests of label sheets and offers helpers to fill and read
 * those sheets. SetUp resets the process-wide state, installs a 30-up letter template and connects
 * the fixture's shapes and number boxes to the sheets; TearDown releases the shared objects again.
 * Texts added through the fixture write each value they take into one common log, so a test can
 * check both what was placed where and in which order variable data was used.
 */
#include "SheetFixtures.h"

#include "platform/ui/TextBlock.h"

#include <QDir>

#include <cmath>

namespace printingtest {

std::shared_ptr<Rad::Iviru::Value::PageVO> LetterThirtyUp()
{
    auto page = std::make_shared<Rad::Iviru::Value::PageVO>(QStringLiteral("IN"));
    page->ProductName = QStringLiteral("5160 Laser Address");
    page->Width = 8.5;
    page->Height = 11;
    page->TopMargin = 0.5;
    page->LeftMargin = 0.1875;
    page->Rows = 10;
    page->Columns = 3;
    return page;
}

std::shared_ptr<Rad::Iviru::Value::LabelVO> LetterThirtyUpLabel(const QString& layout)
{
    auto label = std::make_shared<Rad::Iviru::Value::LabelVO>(QStringLiteral("IN"));
    label->Width = 2.625;
    label->Height = 1;
    label->HorizontalSpace = 0.125;
    label->VerticalSpace = 0;
    label->Layout = layout;
    return label;
}

RecordingText::RecordingText(const QString& textType, std::shared_ptr<QStringList> values) : log(std::move(values))
{
    TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(textType);
}

std::shared_ptr<UIElement> RecordingText::GetCloneElement()
{
    // The hook runs before the value is taken, so a hook that throws leaves nothing in the log for
    // this copy.
    if (onClone)
        onClone();
    const QString value =
        TextType->Name == QLatin1String("Enter from Keyboard") ? TextValue : GetVariableData(TextType);
    log->append(value);
    auto block = std::make_shared<platform::ui::TextBlock>();
    block->Text = value;
    block->FontFamily = fontFamily;
    block->FontSize = fontSize;
    block->SetWidth(width);
    block->SetHeight(height);
    return block;
}

void SheetTest::SetUp()
{
    state.FieldInit();
    state.CounterInit();
    state.ExcelInit();
    state.PeopleList.clear();
    state.ExcelFileOne = std::make_shared<Rad::Iviru::Value::ExcelFileVO>();
    state.PageVO = LetterThirtyUp();
    state.LabelVO = LetterThirtyUpLabel();
    // A fresh background per test keeps strokes and gradients set by one test out of the next.
    canvasState.LabelBackground = std::make_shared<XBackground>();
    canvasState.QRMaxCounter = 10;
    sheets.ShapeList = shapes;
    sheets.Boxes = &boxes;
}

void SheetTest::TearDown()
{
    state.FieldInit();
    state.CounterInit();
    state.PeopleList.clear();
    state.PageVO.reset();
    state.LabelVO.reset();
    canvasState.LabelBackground.reset();
}

std::shared_ptr<RecordingText> SheetTest::AddText(const QString& textType, double x, double y, double w, double h)
{
    auto text = std::make_shared<RecordingText>(textType, log);
    text->x = x;
    text->y = y;
    text->width = w;
    text->height = h;
    shapes->append(text);
    return text;
}

QList<int> SheetTest::FilledPositions(const SheetCanvas& sheet) const
{
    // Matches children to label corners within a millionth of a unit. Positions count from 1 and
    // come back in child order, not sorted; children that sit on no corner are left out.
    const SheetGeometry g = sheets.Geometry();
    QList<int> positions;
    for (qsizetype i = 0; i < sheet.Children().Count(); ++i) {
        const auto& child = sheet.Children().at(i);
        for (int p = 0; p < g.PerPage(); ++p) {
            const QPointF at = g.Origin(p);
            if (std::abs(child->CanvasLeft() - at.x()) < 1e-6 && std::abs(child->CanvasTop() - at.y()) < 1e-6) {
                positions.append(p + 1);
                break;
            }
        }
    }
    return positions;
}

} // namespace printingtest
