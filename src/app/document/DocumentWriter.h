#pragma once
// The writer of document files: the model as the XML of the label document format, saved atomically.

#include "app/document/DocumentModel.h"

#include <QIODevice>
#include <QString>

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

// Renumbers the objects' z-indexes, then writes the document into the device. False when the device fails.
bool WriteDocument(QIODevice& device, const DocumentModel& model, const WriteOptions& options = {});

// Writes the document into the file through a temporary file that replaces it only when complete: the old
// file stays intact when anything fails. Returns why it failed, or none.
std::optional<QString> SaveLabelXMLFile(const QString& path, const DocumentModel& model,
                                        const WriteOptions& options = {});

} // namespace Rad::Iviru::XCanvas::DocumentWriter
