#pragma once
// One pointer event as the designer's gesture handlers see it: which pointer, of which kind of device, and
// where it is on the label canvas (canvas units).

#include <QPointF>
#include <QtGlobal>

namespace Rad::Iviru::XCanvas {

struct PointerArgs {
    enum class Device { Mouse, Pen, Touch };

    // Never 0: 0 means "no pointer tracked" to the page.
    quint32 PointerId = 1;
    Device DeviceType = Device::Mouse;
    QPointF Position;
};

} // namespace Rad::Iviru::XCanvas
