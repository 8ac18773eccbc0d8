#include "platform/ui/Brush.h"

#include <algorithm>

namespace platform::ui {

QBrush SolidColorBrush::ToQBrush(const QRectF&) const
{
    QColor shown = Color;
    shown.setAlphaF(float(Color.alphaF() * std::clamp(Opacity, 0.0, 1.0)));
    return QBrush(shown);
}

} // namespace platform::ui
