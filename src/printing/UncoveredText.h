#pragma once
// Before a job prints: the characters of its texts that no installed font can draw, which would print as
// nothing. The typed texts count, and for a text bound to a workbook column every data row of the column.

#include "app/state/XCanvasSingleton.h"

#include <QString>

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace Rad::Iviru::XCanvas {

class UncoveredText {
public:
    // Each uncovered character once, in the order met; empty when everything has a glyph.
    static QString Find(const XShapeCollection& shapes, const Util::XSingleton& state);
    // What the user is told: the characters with their code points, such as "ꔀ (U+A500)".
    static QString Message(const QString& uncovered);
};

} // namespace Rad::Iviru::XCanvas
