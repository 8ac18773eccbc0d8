// GS1 DataBar encoding speed beside libzint on the same inputs: Omnidirectional, Limited and Expanded with
// a compressed method and with general-purpose data. Each iteration encodes with both; the benchmark time is
// ours, the counters give both and their ratio. zint builds a module matrix where we build a glyph string.
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"
#include "barcode/databar/GS1DatabarLimited.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

using namespace Net::Pellomar::Barcode;

namespace {

void encodeBoth(benchmark::State& state, const std::function<QString(const QString&)>& ours, int zintSymbology,
                int zintInputMode, const QString& data, const QByteArray& zintData)
{
    using Clock = std::chrono::steady_clock;
    double mineTotal = 0;
    double theirsTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QString glyphs = ours(data);
        benchmark::DoNotOptimize(glyphs);
        const auto t1 = Clock::now();
        std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
        symbol->symbology = zintSymbology;
        symbol->input_mode = zintInputMode;
        const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(zintData.constData()),
                                       static_cast<int>(zintData.size()));
        const auto t2 = Clock::now();
        if (glyphs.isEmpty() || rc >= ZINT_ERROR) {
            state.SkipWithError("a symbol could not be built");
            break;
        }
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        mineTotal += mine;
        theirsTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double n = double(state.iterations());
    if (n > 0 && theirsTotal > 0) {
        state.counters["tagwright_us"] = mineTotal / n * 1e6;
        state.counters["zint_us"] = theirsTotal / n * 1e6;
        state.counters["ratio"] = mineTotal / theirsTotal;
    }
}

QString omni(const QString& data)
{
    GS1Databar14 encoder;
    return encoder.mcode(data, 0);
}

QString limited(const QString& data)
{
    GS1DatabarLimited encoder;
    return encoder.mcode(data);
}

QString expanded(const QString& data)
{
    GS1DatabarExpanded encoder;
    return encoder.encode(data, 0);
}

} // namespace

BENCHMARK_CAPTURE(encodeBoth, omnidirectional, omni, BARCODE_DBAR_OMN, DATA_MODE, QStringLiteral("0001234567890"),
                  QByteArray("0001234567890"))
    ->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, limited, limited, BARCODE_DBAR_LTD, DATA_MODE, QStringLiteral("1501234567890"),
                  QByteArray("1501234567890"))
    ->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, expanded_weight_date, expanded, BARCODE_DBAR_EXP, GS1_MODE,
                  QStringLiteral("(01)98898765432106(3103)001250(15)991231"),
                  QByteArray("[01]98898765432106[3103]001250[15]991231"))
    ->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, expanded_batch_serial, expanded, BARCODE_DBAR_EXP, GS1_MODE,
                  QStringLiteral("(01)98898765432106(10)ABC-123/x(21)12345678901"),
                  QByteArray("[01]98898765432106[10]ABC-123/x[21]12345678901"))
    ->UseManualTime();
// (90) holds at most 30 characters in GS1's rules; zint is told not to check them.
BENCHMARK_CAPTURE(encodeBoth, expanded_longest, expanded, BARCODE_DBAR_EXP, GS1_MODE | GS1NOCHECK_MODE,
                  QStringLiteral("(90)") + QString(68, QLatin1Char('7')), QByteArray("[90]") + QByteArray(68, '7'))
    ->UseManualTime();
