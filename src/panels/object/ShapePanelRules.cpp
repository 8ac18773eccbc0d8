/*
 * Decides, without touching a widget, which rounded-corner controls show and how the radius
 * captions read. The panel passes in its selection or a radius and applies the returned flags and
 * strings itself; nothing is kept between calls.
 */
#include "panels/object/ShapePanelRules.h"

#include "canvas/XRectangle.h"
#include "panels/object/SharedEditControls.h"

#include <typeinfo>

namespace ApplicationSettings::ShapePanelRules {

using Rad::Iviru::XCanvas::XRectangle;
using Rad::Iviru::XCanvas::XShape;

RoundRectVisibility SetRoundRectOptionVisiblity(const std::vector<std::shared_ptr<XShape>>& selection)
{
    if (selection.empty())
        return {};
    for (const auto& shape : selection) {
        if (!shape)
            return {};
        const XShape& object = *shape;
        // The exact run-time type is compared, so an object of a class derived from XRectangle
        // hides the area as well.
        if (typeid(object) != typeid(XRectangle))
            return {};
    }
    if (selection.size() > 1)
        return {true, false};
    return {true, selection.front()->isRoundRect};
}

QStringList RoundRectEntries()
{
    // The panel selects by position, 1 for a rounded rectangle, but reads the choice back by the
    // text "Yes", so both order and wording matter.
    return {QStringLiteral("No"), QStringLiteral("Yes")};
}

QStringList CornerEntries()
{
    return {QStringLiteral("Round"), QStringLiteral("Square")};
}

namespace {

QString radiusCaption(const QString& axis, double radius, int decimals, const QLocale& locale)
{
    return SharedEditControls::SliderCaption(QStringLiteral("Radius ") + axis + QStringLiteral(" - "), radius, decimals,
                                             locale)
           + QLatin1Char('%');
}

} // namespace

QString RadiusCaptionAtLoad(const QString& axis, std::optional<double> radius, const QLocale& locale)
{
    if (!radius)
        return QStringLiteral("Radius ") + axis;
    return radiusCaption(axis, *radius, 0, locale);
}

QString RadiusCaptionAfterChange(const QString& axis, std::optional<double> firstSelectedRadius, const QLocale& locale)
{
    return radiusCaption(axis, firstSelectedRadius.value_or(20.0), 1, locale);
}

} // namespace ApplicationSettings::ShapePanelRules
