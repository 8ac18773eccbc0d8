#pragma once
// Which kinds of variable data a design uses: only text and barcode objects with a text type take part, and a
// text type's source is told by the beginning of its name.

#include "app/state/XCanvasSingleton.h"

namespace Rad::Iviru::XCanvas {

class DesignQueries {
public:
    static bool GotFieldData(const XShapeCollection& shapes);
    static bool GotExcelData(const XShapeCollection& shapes);
    static bool GotContactData(const XShapeCollection& shapes);
    static bool GotVariableData(const XShapeCollection& shapes);
    // Free field n (1 to 10).
    static bool GotFieldDataAt(const XShapeCollection& shapes, int n);
};

} // namespace Rad::Iviru::XCanvas
