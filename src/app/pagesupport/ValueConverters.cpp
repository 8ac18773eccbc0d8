/*
 * Converts by the exact type a variant holds, so a value that could merely be converted, such as
 * the integer 1, does not count as a truth value.
 */
#include "app/pagesupport/ValueConverters.h"

namespace Rad::Iviru::XCanvas::Common {

QVariant BooleanNegationConverter::Convert(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return QVariant(!value.toBool());
    return QVariant(true);
}

} // namespace Rad::Iviru::XCanvas::Common

namespace App1::Common {

QVariant BooleanToVisibilityConverter::Convert(const QVariant& value)
{
    const bool visible = value.typeId() == QMetaType::Bool && value.toBool();
    return QVariant::fromValue(visible ? Visibility::Visible : Visibility::Collapsed);
}

QVariant BooleanToVisibilityConverter::ConvertBack(const QVariant& value)
{
    // The integer 0 gives false although Visible is 0, because the type must match too.
    return QVariant(value.metaType() == QMetaType::fromType<Visibility>()
                    && value.value<Visibility>() == Visibility::Visible);
}

} // namespace App1::Common
