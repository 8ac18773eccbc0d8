// Glyph-string encoding of each one-dimensional symbology beside libzint encoding the same inputs.
//
// Each symbology runs twice, "<name>/ours" and "<name>/zint", over one fixed set of inputs; after the runs the
// program prints, per symbology, our time as a fraction of zint's. zint builds a module matrix where we build
// a glyph string, so the ratio says how our cost compares with a mature encoder's, not that the work is equal.
#include "barcode/BarcodeFonts.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QByteArray>
#include <QString>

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
const char* const kPrintable
    = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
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
    for (int i = 0; i < 64; ++i)
        inputs.push_back(s.input(random));
    return inputs;
}

void runOurs(benchmark::State& state, const Symbology& s)
{
    std::vector<QString> inputs;
    for (const QByteArray& in : inputsFor(s))
        inputs.push_back(QString::fromLatin1(in));
    for (auto _ : state) {
        for (const QString& in : inputs) {
            BarcodeFonts front;
            front.set_BarcodeType(s.type);
            front.set_Data(in);
            front.encode();
            benchmark::DoNotOptimize(front.get_EncodedData());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}

void runZint(benchmark::State& state, const Symbology& s)
{
    const std::vector<QByteArray> inputs = inputsFor(s);
    for (auto _ : state) {
        for (const QByteArray& in : inputs) {
            std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
            symbol->symbology = s.zintSymbology;
            symbol->input_mode = s.zintInputMode;
            if (s.zintCheckOption != -1) symbol->option_2 = s.zintCheckOption;
            const int rc = ZBarcode_Encode(
                symbol.get(), reinterpret_cast<const unsigned char*>(in.constData()), static_cast<int>(in.size()));
            if (rc >= ZINT_ERROR) {
                state.SkipWithError(symbol->errtxt);
                return;
            }
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}

// The console output, then per symbology our time per item over zint's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) m_seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %12s\n", "symbology", "ours / zint");
        for (const Symbology& s : symbologies()) {
            const auto ours = m_seconds.find(std::string(s.name) + "/ours");
            const auto zint = m_seconds.find(std::string(s.name) + "/zint");
            if (ours != m_seconds.end() && zint != m_seconds.end() && zint->second > 0)
                std::printf("%-14s %12.3f\n", s.name, ours->second / zint->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Symbology& s : symbologies()) {
        benchmark::RegisterBenchmark(
            (std::string(s.name) + "/ours").c_str(), [s](benchmark::State& st) { runOurs(st, s); });
        benchmark::RegisterBenchmark(
            (std::string(s.name) + "/zint").c_str(), [s](benchmark::State& st) { runZint(st, s); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
