#pragma once
// An empty page, shown only by a generic activation without arguments.

#include "platform/Page.h"

namespace Rad::Iviru::XCanvas {

class MainPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr auto TypeName = "Rad.Iviru.XCanvas.MainPage";
    MainPage() = default;
};

} // namespace Rad::Iviru::XCanvas
