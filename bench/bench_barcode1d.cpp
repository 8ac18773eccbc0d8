// Glyph-string encoding of each one-dimensional symbology beside libzint encoding the same inputs.
//
// Each symbology runs once over a fixed set of distinct inputs, both encoders in every iteration; after the runs
// the program prints, per symbology, our time as a fraction of zint's. zint builds a module matrix where we build
// a glyph string, so the ratio says how our cost compares with a mature encoder's, not that the work is equal.
#include "barcode/BarcodeFonts.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Net::Pellomar::Barcode::BarcodeFonts;
using Type = BarcodeFonts::BarcodeEnum;

namespace {

struct Symbology {
    const char* name;
    Type type;
    int zintSymbology;
    int zintInputMode;
    // zint's option for the optional check character our front adds by default (-1: nothing to ask).
    int zintCheckOption;
    std::function<QByteArray(std::mt19937&)> input;
};

QByteArray randomFrom(std::mt19937& random, const char* alphabet, int minLength, int maxLength)
{
    const std::string chars(alphabet);
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    QByteArray text;
    for (int n = length(random); n > 0; --n)
        text += chars[pick(random)];
    return text;
}

const char* const kDigits = "0123456789";
const char* const kNative39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const char* const kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
const char* const kBatch = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";
const char* const kMixed128 = "0123456789012345678901234567890123456789ABCabc-./ ";

std::vector<Symbology> symbologies()
{
    return {
        {"Code128Auto", Type::Code128Auto, BARCODE_CODE128, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kMixed128, 8, 40); }},
        {"Code128B", Type::Code128B, BARCODE_CODE128B, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kPrintable, 8, 40); }},
        {"Code128C", Type::Code128C, BARCODE_CODE128, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 4, 20).repeated(2); }},
        {"UCCEAN", Type::UCCEAN, BARCODE_GS1_128, GS1_MODE | GS1PARENS_MODE, -1,
         [](std::mt19937& r) { return "(01)09501101530003(10)" + randomFrom(r, kBatch, 1, 20); }},
        {"Code39", Type::Code39, BARCODE_CODE39, DATA_MODE, 1,
         [](std::mt19937& r) { return randomFrom(r, kNative39, 8, 40); }},
        {"Code39ASCII", Type::Code39ASCII, BARCODE_EXCODE39, DATA_MODE, 1,
         [](std::mt19937& r) { return randomFrom(r, kPrintable, 8, 40); }},
        {"Code93", Type::Code93, BARCODE_CODE93, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kPrintable, 8, 40); }},
        {"CodeCodabar", Type::CodeCodabar, BARCODE_CODABAR, DATA_MODE, -1,
         [](std::mt19937& r) { return "A" + randomFrom(r, "0123456789-.$/+:", 4, 30) + "B"; }},
        {"EAN13", Type::EAN13, BARCODE_EANX, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 12, 12); }},
        {"EAN8", Type::EAN8, BARCODE_EANX, DATA_MODE, -1, [](std::mt19937& r) { return randomFrom(r, kDigits, 7, 7); }},
        {"EXT5", Type::EXT5, BARCODE_EANX, DATA_MODE, -1, [](std::mt19937& r) { return randomFrom(r, kDigits, 5, 5); }},
        {"UPCA", Type::UPCA, BARCODE_UPCA, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 11, 11); }},
        {"UPCE", Type::UPCE, BARCODE_UPCE, DATA_MODE, -1,
         // Canonical zero-suppressed numbers, which zint alone accepts.
         [](std::mt19937& r) {
             return "0" + randomFrom(r, kDigits, 4, 4) + randomFrom(r, "123456789", 1, 1)
                    + randomFrom(r, "56789", 1, 1);
         }},
        {"I2of5", Type::I2of5, BARCODE_C25INTER, DATA_MODE, 1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 4, 40); }},
        {"ITF14", Type::ITF14, BARCODE_ITF14, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 13, 13); }},
        {"Industrial2of5", Type::Industrial2of5, BARCODE_C25IND, DATA_MODE, 1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 4, 40); }},
        {"ModifiedPlessy", Type::ModifiedPlessy, BARCODE_MSI_PLESSEY, DATA_MODE, 1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 4, 15); }},
        {"POSTNET", Type::POSTNET, BARCODE_POSTNET, DATA_MODE, -1,
         [](std::mt19937& r) { return randomFrom(r, kDigits, 11, 11); }},
    };
}

std::vector<QByteArray> inputsFor(const Symbology& s)
{
    std::mt19937 random(2024);
    std::vector<QByteArray> inputs;
    for (int i = 0; i < 256; ++i)
        inputs.push_back(s.input(random));
    return inputs;
}

// One benchmark per symbology: every iteration encodes the whole input set with our front and then with zint,
// each side timed alone (zint reuses one symbol, cleared between inputs, as our front object is reused per
// input). The benchmark's time is ours; the counters give both sides per input and their ratio.
void runBoth(benchmark::State& state, const Symbology& s)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<QByteArray> bytes = inputsFor(s);
    std::vector<QString> texts;
    for (const QByteArray& in : bytes)
        texts.push_back(QString::fromLatin1(in));
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    BarcodeFonts front;
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const QString& in : texts) {
            front.set_BarcodeType(s.type);
            front.set_Data(in);
            front.encode();
            benchmark::DoNotOptimize(front.get_EncodedData());
        }
        const auto t1 = Clock::now();
        for (const QByteArray& in : bytes) {
            ZBarcode_Clear(symbol.get());
            symbol->symbology = s.zintSymbology;
            symbol->input_mode = s.zintInputMode;
            if (s.zintCheckOption != -1)
                symbol->option_2 = s.zintCheckOption;
            const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(in.constData()),
                                           static_cast<int>(in.size()));
            if (rc >= ZINT_ERROR) {
                state.SkipWithError(symbol->errtxt);
                return;
            }
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
        const auto t2 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        ours += mine;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double n = double(state.iterations()) * double(texts.size());
    if (n > 0 && theirs > 0) {
        state.counters["tagwright_ns"] = ours / n * 1e9;
        state.counters["zint_ns"] = theirs / n * 1e9;
        state.counters["ratio"] = ours / theirs;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// The console output, then per symbology the ratio of our time to zint's: of the single run, or with
// repetitions the median's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const auto ratio = run.counters.find("ratio");
            if (ratio == run.counters.end())
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1)
                continue;
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            m_ratios[run.run_name.function_name] = ratio->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %12s\n", "symbology", "ours / zint");
        for (const Symbology& s : symbologies()) {
            const auto found = m_ratios.find(s.name);
            if (found != m_ratios.end())
                std::printf("%-14s %12.3f\n", s.name, found->second);
        }
    }

private:
    std::map<std::string, double> m_ratios;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Symbology& s : symbologies()) {
        benchmark::RegisterBenchmark(s.name, [s](benchmark::State& st) { runBoth(st, s); })->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
