#pragma once
// A picture decoded from a document, with the streams it came from.

#include "app/state/ValueObject.h"

#include <QIODevice>
#include <QImage>

#include <memory>

namespace Rad::Iviru::XCanvas {
class RAStream;
}

namespace Rad::Iviru::Value {

class BitmapAndStreamVO : public ValueObject {
public:
    std::shared_ptr<XCanvas::RAStream> randomstream; // over the decoded bytes in memory
    std::shared_ptr<QIODevice> irstream; // read stream over the temporary copy; the one picture holders keep
    std::shared_ptr<QImage> bitmapImage; // none when decoding failed
};

} // namespace Rad::Iviru::Value
