#pragma once
// The writer of document files: the model as the XML of the label document format, saved atomically.

#include "app/document/DocumentModel.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Rad::Iviru::XCanvas::DocumentWriter {

struct WriteOptions {
    bool posterSaveMode = false; // picture data written as empty text (XSingleton.POSTERAPPSEPCIALSAVEMODE)
};

// Gives the objects z-indexes 0, 20, 40 ... in the order of their z-indexes (equal ones in list order); the
// list order stays.
void ReAssignZIndexInLabel(const XShapeCollection& shapes);
// The largest z-index of the objects (0 when there is none or all are below 0), plus 20.
int GetHighestZIndexInLabel(const XShapeCollection& shapes);

// What a write had to change or leave out.
struct WriteReport {
    // Characters XML cannot carry, left out of the texts (each once, in the order first met); the rest of
    // each text is kept.
    QList<char32_t> droppedCharacters;
    // Parts that could not be written (a picture too large to embed): the document is incomplete.
    QStringList unwritable;
};

// Renumbers the objects' z-indexes, then writes the document into the device. False when the device fails.
bool WriteDocument(QIODevice& device, const DocumentModel& model, const WriteOptions& options = {},
                   WriteReport* report = nullptr);

// Writes the document into the file through a temporary file that replaces it only when complete: the old
// file stays intact when anything fails, and a document missing a part is a failure. Returns why it failed,
// or none.
std::optional<QString> SaveLabelXMLFile(const QString& path, const DocumentModel& model,
                                        const WriteOptions& options = {}, WriteReport* report = nullptr);

// The message telling the user which characters a save left out, or an empty text when none.
QString DroppedCharactersMessage(const QList<char32_t>& dropped);

// The z-index for an object put on top, advancing `current` by 20. Near the top of the range the objects are
// first renumbered 0, 20, 40 … in their stacking order, so that neither value can overflow.
int TakeTopZIndex(int& current, const XShapeCollection& shapes);

} // namespace Rad::Iviru::XCanvas::DocumentWriter
