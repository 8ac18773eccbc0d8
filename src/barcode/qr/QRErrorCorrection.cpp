// Reed-Solomon error correction over GF(256) and the interleaved codeword order.

#include "barcode/qr/QR.h"

#include "barcode/qr/QRLayout.h"

#include <array>
#include <memory>
#include <mutex>

namespace Net::Pellomar::BarcodeFonts2D {

int QR::mult(int a, int b)
{
    if (a == 0 || b == 0)
        return 0;
    int s = QRgflog[size_t(a & 0xFF)] + QRgflog[size_t(b & 0xFF)];
    if (s >= 255)
        s -= 255;
    return QRgfi[size_t(s)];
}

namespace {

constexpr int kMaxDegree = 68;
constexpr int kRegisterWords = (kMaxDegree + 7) / 8;

// f times the generator of degree e, for every f: coefficient j (highest power first, without the leading 1) in
// byte j % 8 of word j / 8, zero past e. A division step then subtracts one row, a word at a time.
using GeneratorRows = std::array<std::array<quint64, kRegisterWords>, 256>;

GeneratorRows generatorRows(int e)
{
    // 2^i for i below 510, so that a sum of two logarithms needs no reduction modulo 255.
    static constexpr auto kExponents = [] {
        std::array<quint8, 510> exponents{};
        int value = 1;
        for (size_t i = 0; i < 255; ++i) {
            exponents[i] = exponents[i + 255] = quint8(value);
            value <<= 1;
            if (value & 0x100)
                value ^= 0x11D;
        }
        return exponents;
    }();
    const std::span<const int> g = QR::setpolynomial(e);
    GeneratorRows rows{};
    for (int f = 1; f < 256; ++f) {
        const int logF = QR::QRgflog[size_t(f)];
        for (int j = 0; j < e; ++j) {
            const quint64 product = kExponents[size_t(logF + QR::QRgflog[size_t(g[size_t(j)])])];
            rows[size_t(f)][size_t(j / 8)] |= product << (8 * (j % 8));
        }
    }
    return rows;
}

const GeneratorRows& generatorRowsOf(int e)
{
    static std::array<std::once_flag, kMaxDegree + 1> built;
    static std::array<std::unique_ptr<GeneratorRows>, kMaxDegree + 1> rows;
    const size_t i = size_t(e);
    std::call_once(built[i], [&] { rows[i] = std::make_unique<GeneratorRows>(generatorRows(e)); });
    return *rows[i];
}

// The remainder of data(x) * x^e divided by the generator of degree e (1 to 68), written to remainder[0, e).
void errorCodeWordsInto(const quint8* data, qsizetype count, int e, quint8* remainder)
{
    const GeneratorRows& rows = generatorRowsOf(e);
    const int words = (e + 7) / 8;
    // The register, byte j in byte j % 8 of word j / 8; bytes from e on stay 0.
    std::array<quint64, kRegisterWords> reg{};
    for (qsizetype i = 0; i < count; ++i) {
        const int f = int(reg[0] & 0xFF) ^ data[i];
        // Shift by one codeword, then subtract f times the generator.
        for (int k = 0; k < words; ++k)
            reg[size_t(k)] = (reg[size_t(k)] >> 8) | (k + 1 < words ? reg[size_t(k + 1)] << 56 : 0);
        const auto& row = rows[size_t(f)];
        for (int k = 0; k < words; ++k)
            reg[size_t(k)] ^= row[size_t(k)];
    }
    for (int j = 0; j < e; ++j)
        remainder[j] = quint8(reg[size_t(j / 8)] >> (8 * (j % 8)));
}

} // namespace

QByteArray QR::generateErrorCodeWords(const QByteArray& data, int e)
{
    if (e < 1 || e > kMaxDegree)
        return {};
    QByteArray r(e, Qt::Uninitialized);
    errorCodeWordsInto(reinterpret_cast<const quint8*>(data.constData()), data.size(), e,
                       reinterpret_cast<quint8*>(r.data()));
    return r;
}

void QR::AddErrorCorrection()
{
    const QRSymbolAttributes& a = Attributes();
    const int e = a.RSTotalCodewordsPerBlock[0] - a.RSDataCodewordsPerBlock[0];
    const int groups = a.MultiPartBlock == u'T' ? 2 : 1;
    // Every block's error-correction codewords follow all the data, block by block.
    const qsizetype dataTotal = m_codewords.size();
    m_codewords.resize(dataTotal + a.RSCodewords);
    quint8* const bytes = reinterpret_cast<quint8*>(m_codewords.data());
    const quint8* data = bytes;
    quint8* correction = bytes + dataTotal;
    for (int g = 0; g < groups; ++g) {
        for (int b = 0; b < a.NumRSBlocks[g]; ++b) {
            errorCodeWordsInto(data, a.RSDataCodewordsPerBlock[g], e, correction);
            data += a.RSDataCodewordsPerBlock[g];
            correction += e;
        }
    }
}

void QR::SetupMatrixArray()
{
    const QRSymbolAttributes& a = Attributes();
    const int b1 = a.NumRSBlocks[0];
    const int blocks = b1 + (a.MultiPartBlock == u'T' ? a.NumRSBlocks[1] : 0);
    const int d = a.RSDataCodewordsPerBlock[0];
    const int e = a.RSTotalCodewordsPerBlock[0] - d;
    const int dataTotal = a.TotalCodewords - a.RSCodewords;
    const auto codeword = [&](int index) { return int(quint8(m_codewords[index])); };

    m_darkRows = m_layout->functionDarkRows;
    m_nextModule = 0;

    if (blocks == 1) {
        for (qsizetype i = 0; i < m_codewords.size(); ++i)
            SetupCodeWord(codeword(int(i)));
        return;
    }
    // Data codeword i of block b sits at b * d + i, shifted by one more for every earlier group-2 block.
    const auto blockStart = [&](int b) { return b * d + (b >= b1 ? b - b1 : 0); };
    for (int i = 0; i < d; ++i)
        for (int b = 0; b < blocks; ++b)
            SetupCodeWord(codeword(blockStart(b) + i));
    for (int b = b1; b < blocks; ++b)
        SetupCodeWord(codeword(blockStart(b) + d));
    for (int k = 0; k < e; ++k)
        for (int b = 0; b < blocks; ++b)
            SetupCodeWord(codeword(dataTotal + b * e + k));
}

} // namespace Net::Pellomar::BarcodeFonts2D
