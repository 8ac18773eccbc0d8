#pragma once
// The element of one canvas object in a document ("XShape"), and the picture-settings element inside it.

#include "app/document/DocumentPictures.h"
#include "app/document/DocumentXmlWriter.h"
#include "app/document/XmlTree.h"
#include "app/state/ImageVO.h"
#include "canvas/XShape.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::ShapeElement {

// Appends the object's element: its kind, the line's diagonal, the picture data and settings of pictures, every
// property and the text's texture. In the poster save mode picture data is written as empty text.
void SaveShape(DocumentXmlWriter& xml, const XShape& shape, bool posterSaveMode);

// A new object of the kind a "ShapeType" text names ("XShape" gives a rectangle); null for other texts.
std::shared_ptr<XShape> CreateShape(const QString& shapeType);

// Fills a new object from its element. Values that do not parse are passed over, colours that do not parse
// become opaque white; pictures that do not decode, and packaged pictures (named by "ImageFileName" when the
// picture data is empty) that cannot be loaded from the picture folder, leave that picture empty.
void LoadShape(XShape& shape, const XmlElement& element, const QLocale& culture,
               const DocumentPictures::PictureOptions& pictures);

void SaveImageVO(DocumentXmlWriter& xml, const Value::ImageVO& settings);
void LoadImageVO(const XmlElement& element, Value::ImageVO& settings, const QLocale& culture);

} // namespace Rad::Iviru::XCanvas::ShapeElement
