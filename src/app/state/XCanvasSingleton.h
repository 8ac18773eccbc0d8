#pragma once
// The process-wide state shared by the designer page and the canvas objects: the page itself, the object and
// selection lists, the marquee of the current drag, handle size, z-index counter, page background, the
// pending values of the document properties panel and the QR print-cache counter.

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"

#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>

#include <memory>

namespace Rad::Iviru::XCanvas {

class LabelPage;
class XBackground;
class XShape;

using XShapeCollection = QList<std::shared_ptr<XShape>>;

class XCanvasSingleton {
public:
    // The one instance, created on first use and never replaced.
    static XCanvasSingleton& Instance();

    // The application uses Instance(); a separate object is only for tests that need a fresh state.
    XCanvasSingleton() = default;
    XCanvasSingleton(const XCanvasSingleton&) = delete;
    XCanvasSingleton& operator=(const XCanvasSingleton&) = delete;
    ~XCanvasSingleton();

    // Releases the pictures and streams of the page background and of the pending background.
    // A template only so that this library needs no more than the declaration of XBackground: it is
    // instantiated where canvas/XBackground.h is included.
    template <typename Background = XBackground> void CleanUpResources()
    {
        for (const std::shared_ptr<Background>* background : {&LabelBackground, &InterimBackground}) {
            if (*background)
                (*background)->CleanUpResources();
        }
    }

    bool FromSelectImageNoCleanUp = false; // a picker opened from a panel is in progress
    int QRMaxCounter = 10; // QR objects that get a print-cache image per preview
    int QRCounter = 0; // next free cache number; 0 starts a print run, which empties the cache folder first

    // The designer page's canvas double-tap handler, set by the page; a QR code's tap cover forwards double taps
    // to it (with the scene position).
    std::function<void(const QPointF&)> CanvasDoubleTapped;

    // The most recently constructed designer page; null before there is one.
    QPointer<LabelPage> RootPage;

    QPointF MarqueeAnchor; // where the current drag started
    QPointF MarqueeEnd; // where it is now
    double HandleSize = 0; // selection and rotation handles, in canvas units
    int CurrentZIndex = 0; // the z-index of the next new object; they are spaced 20 apart

    // The designer page's own object and selection lists, shared with it.
    std::shared_ptr<XShapeCollection> XShapeList;
    std::shared_ptr<XShapeCollection> XSelectionList;

    std::shared_ptr<XBackground> LabelBackground;

    // Kept while the document properties panel is closed for a picture pick.
    std::shared_ptr<Value::PageVO> InterimPageVO;
    std::shared_ptr<Value::LabelVO> InterimLabelVO;
    std::shared_ptr<XBackground> InterimBackground;
    bool InterimTransit = false; // the panel takes its values from the three above when it reopens
};

} // namespace Rad::Iviru::XCanvas
