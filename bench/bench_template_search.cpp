// A keystroke in the template panel's name search. The goal is under 5 ms per keystroke: the search runs over
// the brand in memory as the user types. Measured over the whole catalogue (every brand searched for the
// text, more than a panel ever does), and in the panel itself on the largest brand, list and drawing updated.

#include "BenchApplication.h"

#include "app/state/CategoryVO.h"
#include "app/state/XSingleton.h"
#include "panels/document/SelectTemplateFlyout.h"
#include "panels/document/SheetPanelDesigner.h"
#include "panels/document/TemplateSearch.h"
#include "templates/LabelDataGroup.h"
#include "templates/LabelDataSource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::XCanvas::Data::LabelDataSource;

const char* const Texts[] = {"a", "lab", "5160", "business card", "zzzz"};

void BM_SearchWholeCatalogue(benchmark::State& state)
{
    benchsupport::ensureApplication();
    const auto categories = LabelDataSource::GetCategories();
    const QString text = QString::fromLatin1(Texts[state.range(0)]);
    const XSingleton& app = XSingleton::Instance();
    qsizetype found = 0;
    for (auto _ : state) {
        for (const auto& category : *categories)
            for (const auto& brand : category->SubCategories)
                found += ApplicationSettings::TemplateSearch::Search(*brand->LabelDataGroup, text, app.Units,
                                                                     app.systemprovider)
                             .size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(Texts[state.range(0)]);
}
BENCHMARK(BM_SearchWholeCatalogue)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Only the window source is asked for while typing.
class TypingDesigner : public ApplicationSettings::SheetPanelDesigner {
public:
    QWidget* WindowSource() override { return &window; }
    void InitAll() override {}
    void InitAllForCustomTemplate() override {}
    void ClearUndoRedo() override {}
    void SaveStateForUndo() override {}
    QString GetLabelFillStyle() const override { return {}; }
    QColor GetLabelBackgroundColor() const override { return {}; }
    QColor GetLabelGradientStartColor() const override { return {}; }
    QColor GetLabelGradientStopColor() const override { return {}; }
    QString GetLabelGradientDirection() const override { return {}; }
    double GetLabelGradientRatio() const override { return 0; }
    double GetLabelFillOpacity() const override { return 0; }
    QColor GetLabelStrokeColor() const override { return {}; }
    QString GetLabelStrokeStyle() const override { return {}; }
    double GetLabelStrokeThickness() const override { return 0; }
    void SetTemplateBackgroundImageName(const QString&) override {}
    void SetTemplateBackgroundImageWithRotatedSupport(std::shared_ptr<QIODevice>, std::shared_ptr<QImage>,
                                                      std::shared_ptr<QImage>) override
    {
    }
    void Customize() override {}
    QWidget window;
};

void BM_KeystrokeInThePanel(benchmark::State& state)
{
    benchsupport::ensureApplication();
    TypingDesigner designer;
    designer.window.resize(1280, 800);
    ApplicationSettings::SelectTemplateFlyout panel(designer);
    panel.Load();
    panel.comboBoxSubCategories->setCurrentText(QStringLiteral("Avery"));
    const QString text = QString::fromLatin1(Texts[state.range(0)]);
    for (auto _ : state) {
        // One keystroke: the text grows by its last character.
        state.PauseTiming();
        panel.SearchTB->setText(text.chopped(1));
        state.ResumeTiming();
        panel.SearchTB->setText(text);
        benchmark::DoNotOptimize(panel.ListedTemplates().size());
    }
    state.SetLabel(Texts[state.range(0)]);
}
BENCHMARK(BM_KeystrokeInThePanel)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

} // namespace
