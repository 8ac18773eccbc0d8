/*
 * Stands in for the page behind a variable-data panel: each request is stored with its arguments
 * or counted, and nothing is acted on, so a test can drive the panel and then compare what it
 * asked for.
 */
#pragma once
// A variable-data panel designer that records what the panel asks of the page.

#include "panels/document/VariableDataDesigner.h"

#include <QList>
#include <QPair>
#include <QString>

namespace documentpanelstest {

class FakeVariableDataDesigner : public ApplicationSettings::VariableDataDesigner {
public:
    void ResetCounterText(const QString& name, const QString& text) override { counters.append({name, text}); }
    void ResetExcelText(const QString& name, const QString& text) override { columns.append({name, text}); }
    void ResetFieldText(const QString& name, const QString& text) override { fields.append({name, text}); }
    void TurnOnOffCoverUpPage(bool on) override { covers.append(on); }
    void NoteDocumentChanged() override { ++changes; }
    void FieldsSetup() override { ++reopened; }

    // Entries keep the order of the calls, repeats included, and nothing here clears them.
    QList<QPair<QString, QString>> counters, columns, fields;
    QList<bool> covers;
    int reopened = 0;
    int changes = 0;
};

} // namespace documentpanelstest
