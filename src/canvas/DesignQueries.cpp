/*
 * Answers whether a design draws on some kind of variable data by scanning its shapes until one
 * matches. Each public query passes its own name test to the shared loop, which first drops shapes
 * that cannot carry such data. An empty collection therefore answers false to every query.
 */
#include "canvas/DesignQueries.h"

#include "canvas/XBarcode.h"
#include "canvas/XText.h"

#include <functional>

namespace Rad::Iviru::XCanvas {

namespace {

const QString keyboard = QStringLiteral("Enter from Keyboard");
const QString vCard = QStringLiteral("Enter from Keyboard : vCard");

// The first text or barcode object whose text-type name passes `test` (told whether it is a barcode).
bool any(const XShapeCollection& shapes, const std::function<bool(const QString&, bool)>& test)
{
    for (const std::shared_ptr<XShape>& shape : shapes) {
        // Null entries and shapes without a text type are passed over, so the tests can read the
        // name unchecked.
        if (!shape || !shape->TextType)
            continue;
        const bool barcode = dynamic_cast<const XBarcode*>(shape.get()) != nullptr;
        if (!barcode && !dynamic_cast<const XText*>(shape.get()))
            continue;
        if (test(shape->TextType->Name, barcode))
            return true;
    }
    return false;
}

bool isField(const QString& name)
{
    return name.startsWith(QLatin1String("Field"));
}

} // namespace

bool DesignQueries::GotFieldData(const XShapeCollection& shapes)
{
    return any(shapes, [](const QString& name, bool) { return isField(name); });
}

bool DesignQueries::GotExcelData(const XShapeCollection& shapes)
{
    return any(shapes, [](const QString& name, bool) { return name.startsWith(QLatin1String("Excel Column")); });
}

bool DesignQueries::GotContactData(const XShapeCollection& shapes)
{
    return any(shapes, [](const QString& name, bool) { return name.startsWith(QLatin1String("Contact")); });
}

// Everything not typed in by hand counts, even an empty or unknown name. The vCard name is exempt
// on a barcode only; a text object bearing it still counts as variable.
bool DesignQueries::GotVariableData(const XShapeCollection& shapes)
{
    return any(shapes,
               [](const QString& name, bool barcode) { return name != keyboard && !(barcode && name == vCard); });
}

bool DesignQueries::GotFieldDataAt(const XShapeCollection& shapes, int n)
{
    return any(shapes, [n](const QString& name, bool) {
        // The number sits at positions 9 and 10, counted from zero, so a shorter name cannot hold
        // both digits. "03" there matches n = 3, while text that is not a number matches nothing.
        if (!isField(name) || name.size() < 11)
            return false;
        bool ok = false;
        const int number = name.mid(9, 2).toInt(&ok, 10);
        return ok && number == n;
    });
}

} // namespace Rad::Iviru::XCanvas
