// QR encoding speed beside libqrencode on the same texts, from a short number to version-40 symbols.
// Each iteration encodes with both; the benchmark time is ours, the counters give both and their ratio.
#include "barcode/qr/QR.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <QString>

#include <chrono>

using Net::Pellomar::BarcodeFonts2D::QR;

namespace {

QByteArray repeated(const char* unit, int length)
{
    QByteArray out;
    while (out.size() < length)
        out += unit;
    return out.left(length);
}

void encodeBoth(benchmark::State& state, const QByteArray& utf8, char level)
{
    using Clock = std::chrono::steady_clock;
    const QString text = QString::fromUtf8(utf8);
    const QString levelText(QLatin1Char{level});
    const QRecLevel theirLevel = level == 'L' ? QR_ECLEVEL_L : level == 'M' ? QR_ECLEVEL_M : level == 'Q' ? QR_ECLEVEL_Q : QR_ECLEVEL_H;
    double ours = 0;
    double theirs = 0;
    int version = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QR qr(text, levelText, QR::AutomaticMask);
        QString symbol = qr.Encode();
        benchmark::DoNotOptimize(symbol);
        const auto t1 = Clock::now();
        QRcode* code = QRcode_encodeString(utf8.constData(), 0, theirLevel, QR_MODE_8, 1);
        benchmark::DoNotOptimize(code);
        const auto t2 = Clock::now();
        if (code == nullptr || symbol.isEmpty()) {
            state.SkipWithError("a symbol could not be built");
            QRcode_free(code);
            break;
        }
        version = qr.Version();
        QRcode_free(code);
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        ours += mine;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double n = double(state.iterations());
    if (n > 0 && theirs > 0) {
        state.counters["version"] = version;
        state.counters["tagwright_us"] = ours / n * 1e6;
        state.counters["libqrencode_us"] = theirs / n * 1e6;
        state.counters["ratio"] = ours / theirs;
    }
}

const QByteArray kVCard = "BEGIN:VCARD\nVERSION:3.0\nN:M\xC3\xBCller;J\xC3\xBCrgen;;;\nFN:J\xC3\xBCrgen M\xC3\xBCller\n"
                          "ORG:Tagwright Labels\nTEL;TYPE=WORK:+49 30 1234567\nEMAIL:juergen@example.org\n"
                          "ADR;TYPE=WORK:;;Hauptstra\xC3\x9F" "e 5;Berlin;;10115;Germany\nEND:VCARD";

} // namespace

BENCHMARK_CAPTURE(encodeBoth, digits_8_M, QByteArray("12345678"), 'M')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, url_M, QByteArray("https://example.org/labels/item?id=4711"), 'M')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, vcard_Q, kVCard, 'Q')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, text_500_M, repeated("Label text, line 1. ", 500), 'M')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, text_1200_H, repeated("lorem ipsum dolor sit amet ", 1200), 'H')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, bytes_2953_L_v40, repeated("abcdefghijklmnopqrstuvwxyz", 2953), 'L')->UseManualTime();
BENCHMARK_CAPTURE(encodeBoth, digits_7089_L_v40, repeated("0123456789", 7089), 'L')->UseManualTime();
