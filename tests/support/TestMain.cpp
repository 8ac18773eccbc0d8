// Entry of every test program: a QApplication on the offscreen platform, so that widgets, fonts and
// painting work without a display, and a data folder of its own, so that no test reads or writes the
// user's settings, autosave or imported fonts.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QTemporaryDir> dataFolder;
    if (qEnvironmentVariableIsEmpty("TAGWRIGHT_DATA_DIR")) {
        dataFolder = std::make_unique<QTemporaryDir>();
        qputenv("TAGWRIGHT_DATA_DIR", dataFolder->path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
