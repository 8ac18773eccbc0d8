#pragma once
// Opening and saving the open document: the reader and writer between the file and the application state
// and designer page.

#include "app/document/DocumentHost.h"
#include "app/document/DocumentReader.h"
#include "app/document/DocumentWriter.h"
#include "platform/StorageFile.h"

#include <QString>

#include <optional>

namespace Rad::Iviru::XCanvas::DocumentFiles {

// The message of a document that cannot be opened, by document kind.
QString OpenErrorMessage();
// That message with the file and why it could not be read ("The file is cut off at byte 812").
QString OpenErrorText(const QString& path, const QString& reason);

// Reads the file into a fresh document; only when the whole file has been read does it replace the open
// document (selection and undo history cleared, the page rebuilt, one undo state recorded, z-index counter
// set). A file that cannot be read leaves the open document as it was and shows the "Error" message; one
// that was opened with parts changed or left out shows a "Warning" saying which. Either way the number
// culture is the user's again afterwards. True when the document was opened.
bool OpenLabelXML(const platform::StorageFile& file, DocumentHost& host);
// The same with the reader's limits and picture folder given.
bool OpenLabelXML(const platform::StorageFile& file, DocumentHost& host, const DocumentReader::ReadOptions& options);

// The reader's options of the document kind: the package's picture folder, the standard limits.
DocumentReader::ReadOptions DefaultReadOptions();

// Writes the open document into the file, replacing it only once the whole document is written; the
// objects' z-indexes are renumbered and, after a save, the z-index counter reset. Returns why it failed; a
// document missing a part (a picture too large to embed) is a failure. `report` gets what the save left out.
std::optional<QString> SaveLabelXMLFile(const platform::StorageFile& file, const DocumentHost& host,
                                        DocumentWriter::WriteReport* report = nullptr);

} // namespace Rad::Iviru::XCanvas::DocumentFiles
