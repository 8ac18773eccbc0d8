/*
 * Gives a mode or object kind the text of its own enumerator, spelled exactly as declared, mixed
 * case included.
 */
#include "app/document/DesignerInternals.h"

namespace Rad::Iviru::XCanvas {

QString DesignerInternals::EditModeName(EditMode mode)
{
    switch (mode) {
    case EditMode::NONE: return QStringLiteral("NONE");
    case EditMode::HAND: return QStringLiteral("HAND");
    case EditMode::CREATE: return QStringLiteral("CREATE");
    case EditMode::MOVE: return QStringLiteral("MOVE");
    case EditMode::SIZE: return QStringLiteral("SIZE");
    case EditMode::ROTATE: return QStringLiteral("ROTATE");
    }
    // Reached only by a value that matches no enumerator, such as a number cast to the type:
    // EditMode(9) gives "9", so the caller still gets text that tells the value.
    return QString::number(int(mode));
}

QString DesignerInternals::ObjectModeName(ObjectMode mode)
{
    switch (mode) {
    case ObjectMode::RECTANGLE: return QStringLiteral("RECTANGLE");
    case ObjectMode::ELLIPSE: return QStringLiteral("ELLIPSE");
    case ObjectMode::LINE: return QStringLiteral("LINE");
    case ObjectMode::TEXT: return QStringLiteral("TEXT");
    case ObjectMode::IMAGE: return QStringLiteral("IMAGE");
    case ObjectMode::Barcode: return QStringLiteral("Barcode");
    case ObjectMode::Symbol: return QStringLiteral("Symbol");
    }
    // As above, an unlisted kind comes out as its number: ObjectMode(7) gives "7".
    return QString::number(int(mode));
}

} // namespace Rad::Iviru::XCanvas
