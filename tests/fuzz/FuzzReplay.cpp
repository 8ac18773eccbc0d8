// Runs a fuzz target's entry point over files and folders of inputs, so that the seed corpus and every
// crasher found are replayed by the ordinary test build, under its sanitizers, without libFuzzer.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool replay(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int inputs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        const QFileInfo info(argument);
        if (info.isDir()) {
            QDirIterator files(argument, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (QFileInfo(path).fileName() == QLatin1String(".keep"))
                    continue;
                ok = replay(path) && ok;
                ++inputs;
            }
        } else if (info.exists()) {
            ok = replay(argument) && ok;
            ++inputs;
        }
    }
    std::printf("replayed %d inputs\n", inputs);
    // A corpus that went missing would make this test pass without running anything.
    return ok && inputs > 0 ? 0 : 1;
}
