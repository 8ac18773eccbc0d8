// The frame of the programs that write end-to-end documents: an offscreen application, a designer page of
// 1280 × 800 filled by the maker, and the page's own Save command into the file named first on the command line.
#pragma once

#include "designer/LabelPage.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// Fills the page from the arguments after the output file; false (with a message on stderr) stops the maker.
using FillLabel = std::function<bool(Rad::Iviru::XCanvas::LabelPage& page, const QStringList& arguments)>;

// Returns the process's exit status: 0 when saved, 1 when filling or saving failed, 2 on a wrong argument count.
int RunLabelMaker(int argc, char** argv, const char* usage, int argumentCount, const FillLabel& fill);

} // namespace testsupport
