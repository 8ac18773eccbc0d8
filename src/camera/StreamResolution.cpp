/*
 * Holds one checked set of encoding properties and derives the numbers and the label from it anew
 * on each call. The constructor is the gate: it lets in only image and video properties, so the
 * other methods treat whatever is not video as a picture. GetFriendlyName joins the results of
 * AspectRatio and FrameRate with the subtype.
 */
#include "camera/StreamResolution.h"

#include <QLocale>

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Rad::Iviru::Util {

using Properties = platform::camera::EncodingProperties;

StreamResolution::StreamResolution(const std::optional<Properties>& properties)
{
    if (!properties)
        throw std::invalid_argument("properties");
    if (properties->Type != Properties::Kind::Image && properties->Type != Properties::Kind::Video)
        throw std::invalid_argument("Argument is of the wrong type. Required: ImageEncodingProperties or "
                                    "VideoEncodingProperties. (Parameter 'properties')");
    _properties = *properties;
}

quint32 StreamResolution::FrameRate() const
{
    if (_properties.Type != Properties::Kind::Video || _properties.FrameRateDenominator == 0)
        return 0;
    // Integer division drops the fraction: 30000 over 1001 gives 29.
    return _properties.FrameRateNumerator / _properties.FrameRateDenominator;
}

double RoundingConverter(double value)
{
    // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value * 100) / 100;
    // The mode belongs to the whole thread, so the caller's is put back.
    std::fesetround(mode);
    return rounded;
}

double StreamResolution::AspectRatio() const
{
    // Dividing by a zero height could give infinity, which the NaN test in GetFriendlyName would
    // miss.
    if (Height() == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return RoundingConverter(double(Width()) / double(Height()));
}

QString StreamResolution::GetFriendlyName(bool showFrameRate) const
{
    const QLocale culture;
    const double ratio = AspectRatio();
    const QString aspect = std::isnan(ratio) ? culture.toString(ratio) : culture.toString(ratio, 'g', 15);
    QString name = QStringLiteral("%1x%2 [%3] ").arg(Width()).arg(Height()).arg(aspect);
    if (_properties.Type == Properties::Kind::Video && showFrameRate)
        name += QStringLiteral("%1FPS ").arg(FrameRate());
    return name + _properties.Subtype;
}

} // namespace Rad::Iviru::Util
