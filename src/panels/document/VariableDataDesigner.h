#pragma once
// What the variable-data panel asks of the designer page: re-labelling the objects bound to a variable, the
// cover over the page while a workbook is read, and opening the panel afresh.

#include <QString>

namespace Rad::Iviru::XCanvas {
class LabelPage;
}

namespace ApplicationSettings {

class VariableDataDesigner {
public:
    virtual ~VariableDataDesigner() = default;
    // `name` is the variable's list name ("Counter : C03"); every object bound to it shows `text`.
    virtual void ResetCounterText(const QString& name, const QString& text) = 0;
    virtual void ResetExcelText(const QString& name, const QString& text) = 0;
    virtual void ResetFieldText(const QString& name, const QString& text) = 0;
    virtual void TurnOnOffCoverUpPage(bool on) = 0;
    // The variables are part of the document: a change to them is unsaved work, autosaved like any edit.
    virtual void NoteDocumentChanged() = 0;
    // Builds and opens the variable-data panel again from the application state.
    virtual void FieldsSetup() = 0;
};

// The real designer page behind the interface.
class LabelPageVariableDataDesigner : public VariableDataDesigner {
public:
    explicit LabelPageVariableDataDesigner(Rad::Iviru::XCanvas::LabelPage& page) : m_page(page) {}
    void ResetCounterText(const QString& name, const QString& text) override;
    void ResetExcelText(const QString& name, const QString& text) override;
    void ResetFieldText(const QString& name, const QString& text) override;
    void TurnOnOffCoverUpPage(bool on) override;
    void NoteDocumentChanged() override;
    void FieldsSetup() override;

private:
    Rad::Iviru::XCanvas::LabelPage& m_page;
};

} // namespace ApplicationSettings
