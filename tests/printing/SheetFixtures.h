#pragma once
// Shared set-up of the sheet tests: the process-wide state reset around each test, label-sheet templates,
// number boxes that record what is written, and a text object whose print copies show, and log, the value it
// takes for each label.

#include "app/state/ExcelFileVO.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XText.h"
#include "printing/LabelSheets.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace printingtest {

using namespace Rad::Iviru::XCanvas;
using Rad::Iviru::Util::XSingleton;

// Letter sheet of 30 labels of 2.625 x 1 in (10 rows, 3 columns).
std::shared_ptr<Rad::Iviru::Value::PageVO> LetterThirtyUp();
std::shared_ptr<Rad::Iviru::Value::LabelVO> LetterThirtyUpLabel(const QString& layout = QStringLiteral("Portrait"));

class FakeBoxes : public NumberBoxes {
public:
    bool Exist() const override { return exists; }
    QString StartText() const override { return start; }
    QString LabelText() const override { return labels; }
    QString CopyText() const override { return copies; }
    void Write(const std::optional<QString>& s, const std::optional<QString>& l,
               const std::optional<QString>& c) override
    {
        if (s)
            start = *s;
        if (l)
            labels = *l;
        if (c)
            copies = *c;
    }

    bool exists = true;
    QString start = QStringLiteral("1");
    QString labels = QStringLiteral("1");
    QString copies = QStringLiteral("1");
};

// A text whose print copy is a text block of its next variable value (its own text for the keyboard type);
// every value taken is appended to `log`.
class RecordingText : public XText {
public:
    RecordingText(const QString& textType, std::shared_ptr<QStringList> log);
    std::shared_ptr<UIElement> GetCloneElement() override;

    std::shared_ptr<QStringList> log;
    double fontSize = 12;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    std::function<void()> onClone; // runs before each copy is made
};

// Resets the state the sheets read before and after every test.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a recording text at (x, y) of the label, w x h.
    std::shared_ptr<RecordingText> AddText(const QString& textType, double x = 4, double y = 4, double w = 150,
                                           double h = 30);
    // Filled positions of a print sheet, by the label canvases' corners.
    QList<int> FilledPositions(const SheetCanvas& sheet) const;

    XSingleton& state = XSingleton::Instance();
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    std::shared_ptr<XShapeCollection> shapes = std::make_shared<XShapeCollection>();
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    FakeBoxes boxes;
    LabelSheets sheets;
};

} // namespace printingtest
