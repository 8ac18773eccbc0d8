#pragma once

namespace Rad::Iviru::XCanvas {

class Program {
public:
    // The process entry: starts the application on this activation and runs it until it ends.
    static int Main(int argc, char** argv);
};

} // namespace Rad::Iviru::XCanvas
