#pragma once
// The real designer page with the document panels registered, a known culture and units, and helpers that
// open the template and page panels through the designer's own commands, print the label sheet to PDF and
// keep screenshots.

#include "designer/DesignerPageFixture.h"

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "designer/PanelHost.h"
#include "panels/document/DocumentPanels.h"
#include "panels/document/PropertiesFlyout.h"
#include "panels/document/SelectTemplateFlyout.h"
#include "printing/LabelSheets.h"
#include "printing/PdfTools.h"
#include "printing/PrintTask.h"
#include "support/Artefacts.h"
#include "templates/LabelDataSource.h"

#include <QDir>
#include <QTemporaryDir>

namespace sheetpanels {

using namespace designertest;
using ApplicationSettings::PropertiesFlyout;
using ApplicationSettings::SelectTemplateFlyout;
using Rad::Iviru::XCanvas::Data::LabelDataSource;

// The number boxes of a preview page that prints one full sheet.
class OneSheetBoxes : public NumberBoxes {
public:
    bool Exist() const override { return true; }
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
    QString start = QStringLiteral("1");
    QString labels = QStringLiteral("1");
    QString copies = QStringLiteral("1");
};

class SheetPanelsTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        XSingleton& state = XSingleton::Instance();
        m_units = state.Units;
        m_culture = state.systemprovider;
        state.systemprovider = QLocale(QLocale::English, QLocale::UnitedStates);
        state.Units = QStringLiteral("Inches");
        state.POSTERAPP = state.SCRAPBOOKAPP = false;
        LabelDataSource::ResetDataSource();
        XCanvasSingleton::Instance().InterimTransit = false;
        Open();
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
        ApplicationSettings::RegisterDocumentPanels(*page);
    }

    void TearDown() override
    {
        DesignerPageTest::TearDown();
        XSingleton& state = XSingleton::Instance();
        state.Units = m_units;
        state.systemprovider = m_culture;
        state.POSTERAPP = state.SCRAPBOOKAPP = false;
        XCanvasSingleton& canvas = XCanvasSingleton::Instance();
        canvas.InterimTransit = false;
        canvas.InterimBackground.reset();
        canvas.InterimPageVO.reset();
        canvas.InterimLabelVO.reset();
        LabelDataSource::ResetDataSource();
    }

    // The New command of the bar, and the panel it shows. Unsaved changes are given up at the question New asks
    // first (the designer's tests cover that question), so that only the panel's own dialogs stay recorded.
    SelectTemplateFlyout& OpenNew()
    {
        const bool asks = page->HasUnsavedChanges();
        if (asks)
            dialogs.answers.prepend(QStringLiteral("Don't Save"));
        const qsizetype shown = dialogs.shown.size();
        page->NewButton->click();
        QCoreApplication::processEvents();
        if (asks) {
            EXPECT_EQ(dialogs.shown.size(), shown + 1);
            if (dialogs.shown.size() == shown + 1) {
                EXPECT_TRUE(dialogs.shown.last().startsWith(QStringLiteral("Do you want to save the changes")));
                dialogs.shown.removeLast();
            }
        }
        PanelPopup* popup = host->Popup(PanelKind::SelectTemplateFlyout);
        EXPECT_TRUE(popup && popup->IsOpen());
        auto* panel = dynamic_cast<SelectTemplateFlyout*>(popup->Panel());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // The properties command with nothing selected.
    PropertiesFlyout& OpenProperties()
    {
        page->ClearAllSelection();
        page->PropertyButton->click();
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(PanelKind::PropertiesFlyout);
        EXPECT_TRUE(popup && popup->IsOpen());
        auto* panel = dynamic_cast<PropertiesFlyout*>(popup->Panel());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    bool IsOpen(PanelKind kind) const
    {
        PanelPopup* popup = host->Popup(kind);
        return popup && popup->IsOpen();
    }

    // One full sheet of the document printed to a PDF file in the test's folder.
    QString PrintOneSheet(const QString& name)
    {
        LabelSheets sheets;
        sheets.ShapeList = page->ShapeList;
        sheets.Boxes = &boxes;
        sheets.SetupPagesForInit();
        sheets.NumLabelTextChanged(QString::number(sheets.PerPage()));
        const QString pdf = folder.filePath(name);
        EXPECT_EQ(
            printingtest::PrintToPdf(sheets.CollectPrintSheets(), PrintTaskOptions::For(XSingleton::Instance()), pdf),
            PrintTaskCompletion::Submitted);
        return pdf;
    }

    static void KeepScreenshot(QWidget& widget, const QString& name)
    {
        const QString artefacts = testsupport::ArtefactsFolder();
        EXPECT_TRUE(widget.grab().save(artefacts + QLatin1Char('/') + name));
    }

    DockedPanelHost* host = nullptr;
    OneSheetBoxes boxes;
    QTemporaryDir folder;

private:
    QString m_units;
    QLocale m_culture;
};

} // namespace sheetpanels
