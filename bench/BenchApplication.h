#pragma once
// The one QApplication a benchmark program of the designer needs, on the offscreen platform with a data
// folder of its own.

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace benchsupport {

inline void ensureApplication()
{
    static std::unique_ptr<QTemporaryDir> data;
    // Left to the end of the process: Qt does not survive its application being destroyed among the statics.
    static QApplication* app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    data = std::make_unique<QTemporaryDir>();
    qputenv("TAGWRIGHT_DATA_DIR", data->path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "tagwright_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
}

} // namespace benchsupport
