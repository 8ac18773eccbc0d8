#pragma once
// The reader of document files. It reads into a model prepared by DocumentModel::ForReading and throws
// DocumentReadError for a file that cannot be read; the application state is never touched.

#include "app/document/DocumentModel.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentReadError.h"
#include "app/document/XmlTree.h"

#include <QByteArray>
#include <QString>

namespace Rad::Iviru::XCanvas::DocumentReader {

// The template whose geometry a document without a usable label or sheet size gets.
inline constexpr const char* DefaultTemplateId = "119482 Business Card";

// The most objects a document may hold: each costs memory while open and time at every save.
inline constexpr qsizetype MaxObjects = 50'000;

// A document is accepted only when, saved, it would take at most this share of the reading limits' bytes and
// elements: so whatever opens can be autosaved and read back, with room left for the numbers of another
// culture and for some editing.
inline constexpr int AcceptedEighths = 7;

struct ReadOptions {
    DocumentPictures::PictureOptions pictures; // the packaged pictures' folder, the largest picture
    XmlTree::Limits limits;
    qsizetype maxObjects = MaxObjects;
};

void LoadFile(const QString& path, DocumentModel& model, const ReadOptions& options);
void LoadDocument(const QByteArray& xml, DocumentModel& model, const ReadOptions& options);

// Sections, for callers that read one alone. Each looks its elements up in the whole document.
void LoadPage(const XmlTree& document, DocumentModel& model, const ReadOptions& options);
void LoadAppProperties(const XmlTree& document, DocumentModel& model);
void LoadMembers(const XmlElement& internals, DesignerInternals& state, const QLocale& culture);
void LoadPeopleList(const XmlTree& document, DocumentModel& model);

} // namespace Rad::Iviru::XCanvas::DocumentReader
