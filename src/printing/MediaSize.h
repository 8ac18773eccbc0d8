#pragma once
// The paper a sheet prints on: Letter and A4 by their size, else by the template's product name, else left to
// the printer.

#include "app/state/PageVO.h"

#include <QPageSize>

#include <optional>

namespace Rad::Iviru::XCanvas {

class MediaSize {
public:
    // The page size for a sheet of width x height inches (as stored, not turned) and that product name;
    // nothing when the printer's own default is to be used.
    static std::optional<QPageSize> For(double width, double height, const QString& productName);
    static std::optional<QPageSize> For(const Value::PageVO& page)
    {
        return For(page.Width, page.Height, page.ProductName);
    }
};

} // namespace Rad::Iviru::XCanvas
