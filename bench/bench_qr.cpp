// QR encoding speed beside libqrencode at versions 1, 10, 25 and 40 and every error-correction level. Each
// benchmark holds 200 distinct texts of lower-case letters that fill the version at that level in byte mode;
// every iteration encodes all of them with our encoder and then with libqrencode, each side timed alone.
// The benchmark time is ours; the counters give both per symbol and their ratio.
#include "barcode/qr/QR.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <QString>

#include <chrono>
#include <random>
#include <string>
#include <vector>

using Net::Pellomar::BarcodeFonts2D::QR;

namespace {

// Byte-mode capacity of a version at L, M, Q and H.
struct Capacity {
    int version;
    int bytes[4];
};
constexpr Capacity kCapacities[] = {
    {1, {17, 14, 11, 7}},
    {10, {271, 213, 151, 119}},
    {25, {1273, 997, 715, 535}},
    {40, {2953, 2331, 1663, 1273}},
};
constexpr char kLevels[] = {'L', 'M', 'Q', 'H'};

std::vector<QByteArray> texts(int length, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<QByteArray> out;
    for (int i = 0; i < 200; ++i) {
        QByteArray text(length, 'a');
        for (char& c : text)
            c = char(letter(random));
        out.push_back(text);
    }
    return out;
}

void encodeBoth(benchmark::State& state, int version, int levelIndex, int length)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<QByteArray> utf8 = texts(length, unsigned(version * 4 + levelIndex));
    std::vector<QString> inputs;
    for (const QByteArray& t : utf8)
        inputs.push_back(QString::fromLatin1(t));
    const QString level(QLatin1Char{kLevels[levelIndex]});
    const QRecLevel theirLevel = QRecLevel(levelIndex); // QR_ECLEVEL_L, M, Q, H
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const QString& text : inputs) {
            QR qr(text, level, QR::AutomaticMask);
            QString symbol = qr.Encode();
            benchmark::DoNotOptimize(symbol);
            if (symbol.isEmpty() || qr.Version() != version) {
                state.SkipWithError("our symbol is not of the version asked for");
                return;
            }
        }
        const auto t1 = Clock::now();
        for (const QByteArray& text : utf8) {
            QRcode* code = QRcode_encodeString8bit(text.constData(), version, theirLevel);
            benchmark::DoNotOptimize(code);
            if (code == nullptr || code->version != version) {
                state.SkipWithError("libqrencode's symbol is not of the version asked for");
                QRcode_free(code);
                return;
            }
            QRcode_free(code);
        }
        const auto t2 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        ours += mine;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double n = double(state.iterations()) * double(inputs.size());
    if (n > 0 && theirs > 0) {
        state.counters["tagwright_us"] = ours / n * 1e6;
        state.counters["libqrencode_us"] = theirs / n * 1e6;
        state.counters["ratio"] = ours / theirs;
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const Capacity& c : kCapacities) {
        for (int level = 0; level < 4; ++level) {
            const std::string name = "v" + std::to_string(c.version) + "_" + kLevels[level];
            const int version = c.version;
            const int length = c.bytes[level];
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                encodeBoth(st, version, level, length);
            })->UseManualTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
