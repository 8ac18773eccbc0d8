/*
 * Creates the shared canvas state on the first Instance() call.
 */
#include "app/state/XCanvasSingleton.h"

namespace Rad::Iviru::XCanvas {

XCanvasSingleton& XCanvasSingleton::Instance()
{
    static XCanvasSingleton instance;
    return instance;
}

XCanvasSingleton::~XCanvasSingleton() = default;

} // namespace Rad::Iviru::XCanvas
