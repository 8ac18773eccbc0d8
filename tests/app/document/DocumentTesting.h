#pragma once
// Shared helpers of the document tests: a scripted designer, a known starting state of the application, small
// pictures, objects with every stored field set, and a field-by-field comparison of objects.

#include "app/document/DocumentHost.h"
#include "app/document/DocumentModel.h"
#include "canvas/XShape.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>

namespace documenttest {

// Records what the document commands asked of it.
class FakeHost : public Rad::Iviru::XCanvas::DocumentHost {
public:
    Rad::Iviru::XCanvas::DesignerInternals GetInternals() const override;
    void SetInternals(const Rad::Iviru::XCanvas::DesignerInternals& state) override;
    void ClearAllSelection() override { ++selectionClears; }
    void ClearUndoRedo() override
    {
        ++undoClears;
        undoStates = 0;
    }
    double ComputeFitWidthZommFactor() override { return fitWidth; }
    double ComputeFitHeightZommFactor() override { return fitHeight; }
    void RebuildPageAfterOpen() override { ++rebuilds; }
    void SaveStateForUndo() override { ++undoStates; }

    Rad::Iviru::XCanvas::DesignerInternals internals;
    double fitWidth = 1.5;
    double fitHeight = 0.75;
    int selectionClears = 0;
    int undoClears = 0;
    int rebuilds = 0;
    int undoStates = 3; // the open document's history
};

// The application state of a new, empty document on a 3.5 x 2 inch label of a Letter sheet, invariant culture.
void ResetApplicationState();

// A small PNG of one colour.
QByteArray PngBytes(int width, int height, QColor color);
// An in-memory read stream over the bytes, as picture holders keep them.
std::shared_ptr<QIODevice> StreamOver(const QByteArray& bytes);
QByteArray ReadWhole(const std::shared_ptr<QIODevice>& stream);

// One object of every kind (barcode, text, picture, line, rectangle, ellipse) with every stored field set to a
// value that differs from its constructor's, pictures and a texture included.
Rad::Iviru::XCanvas::XShapeCollection ObjectsOfEveryKind();
// Sets every stored field of the object to a value apart from its default; `seed` makes objects differ.
void SetEveryField(Rad::Iviru::XCanvas::XShape& shape, int seed);

// Every stored field equal, picture bytes included.
void ExpectSameObject(const Rad::Iviru::XCanvas::XShape& expected, const Rad::Iviru::XCanvas::XShape& actual);

// The open document, written by the writer into memory; its objects' z-indexes must already be 0, 20, ...
QByteArray WrittenState(const FakeHost& host);

QString DataFile(const QString& name);
QString SpreadsheetFile(const QString& name);
QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace documenttest
