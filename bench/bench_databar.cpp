// GS1 DataBar encoding speed beside libzint on the same inputs: Omnidirectional, Limited and Expanded with a
// compressed method and with general-purpose data. Each benchmark holds a few hundred distinct inputs; every
// iteration encodes all of them with our encoder and then with zint (one zint symbol, cleared between inputs),
// each side timed alone. The benchmark time is ours; the counters give both per input and their ratio.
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
#include <random>
#include <vector>

using namespace Net::Pellomar::Barcode;

namespace {

struct Input {
    QString ours;
    QByteArray zint;
};

void encodeBoth(benchmark::State& state, const std::function<QString(const QString&)>& ours, int zintSymbology,
                int zintInputMode, const std::vector<Input>& inputs)
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    double mineTotal = 0;
    double theirsTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const Input& in : inputs) {
            QString glyphs = ours(in.ours);
            benchmark::DoNotOptimize(glyphs);
            if (glyphs.isEmpty()) {
                state.SkipWithError("a symbol could not be built");
                return;
            }
        }
        const auto t1 = Clock::now();
        for (const Input& in : inputs) {
            ZBarcode_Clear(symbol.get());
            symbol->symbology = zintSymbology;
            symbol->input_mode = zintInputMode;
            const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(in.zint.constData()),
                                           static_cast<int>(in.zint.size()));
            if (rc >= ZINT_ERROR) {
                state.SkipWithError(symbol->errtxt);
                return;
            }
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
        const auto t2 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        mineTotal += mine;
        theirsTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double n = double(state.iterations()) * double(inputs.size());
    if (n > 0 && theirsTotal > 0) {
        state.counters["tagwright_ns"] = mineTotal / n * 1e9;
        state.counters["zint_ns"] = theirsTotal / n * 1e9;
        state.counters["ratio"] = mineTotal / theirsTotal;
    }
}

QString digits(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> digit(0, 9);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + digit(random));
    return text;
}

QString batch(std::mt19937& random, int count)
{
    static const char* const kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-./abcxyz";
    std::uniform_int_distribution<int> pick(0, 44);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(kChars[pick(random)]);
    return text;
}

// `make` gives our text; zint takes the same with [ ] around the AIs.
std::vector<Input> inputs(const std::function<QString(std::mt19937&)>& make)
{
    std::mt19937 random(2024);
    std::vector<Input> out;
    for (int i = 0; i < 256; ++i) {
        const QString text = make(random);
        QString zint = text;
        zint.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        out.push_back({text, zint.toLatin1()});
    }
    return out;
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

// A GTIN-13 body whose check digit zint computes itself.
QString gtin(std::mt19937& random)
{
    return QStringLiteral("9") + digits(random, 12);
}

} // namespace

int main(int argc, char** argv)
{
    const auto omniInputs = inputs([](std::mt19937& r) { return digits(r, 13); });
    // Limited holds values below 2 x 10^12 (leading digit 0 or 1).
    const auto limitedInputs = inputs([](std::mt19937& r) { return QStringLiteral("1") + digits(r, 12); });
    const auto weightDate = inputs([](std::mt19937& r) {
        const int month = 1 + int(r() % 12);
        return QStringLiteral("(01)") + gtin(r) + QStringLiteral("0(3103)0") + digits(r, 5) + QStringLiteral("(15)")
               + digits(r, 2) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral("15");
    });
    const auto batchSerial = inputs([](std::mt19937& r) {
        return QStringLiteral("(01)") + gtin(r) + QStringLiteral("0(10)") + batch(r, 1 + int(r() % 12))
               + QStringLiteral("(21)") + digits(r, 1 + int(r() % 11));
    });
    const auto longest = inputs([](std::mt19937& r) { return QStringLiteral("(90)") + digits(r, 68); });

    const auto add = [](const char* name, QString (*ours)(const QString&), int symbology, int mode,
                        const std::vector<Input>& in) {
        benchmark::RegisterBenchmark(name, [=](benchmark::State& st) {
            encodeBoth(st, ours, symbology, mode, in);
        })->UseManualTime();
    };
    add("omnidirectional", omni, BARCODE_DBAR_OMN, DATA_MODE, omniInputs);
    add("limited", limited, BARCODE_DBAR_LTD, DATA_MODE, limitedInputs);
    add("expanded_weight_date", expanded, BARCODE_DBAR_EXP, GS1_MODE, weightDate);
    add("expanded_batch_serial", expanded, BARCODE_DBAR_EXP, GS1_MODE, batchSerial);
    // (90) holds at most 30 characters in GS1's rules; zint is told not to check them.
    add("expanded_longest", expanded, BARCODE_DBAR_EXP, GS1_MODE | GS1NOCHECK_MODE, longest);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
