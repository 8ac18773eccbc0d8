// Reed-Solomon error correction over GF(256) and the interleaved codeword order.

#include "barcode/qr/QR.h"

#include <array>
#include <cstring>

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

QByteArray QR::generateErrorCodeWords(const QByteArray& data, int e)
{
    if (e < 1 || e > 68)
        return {};
    // Division by the generator in the log domain: the remainder register shifts by one codeword per step.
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
    const std::span<const int> g = setpolynomial(e);
    int generatorLog[68];
    for (int j = 0; j < e; ++j)
        generatorLog[j] = QRgflog[size_t(g[size_t(j)])];
    QByteArray r(e, '\0');
    quint8* reg = reinterpret_cast<quint8*>(r.data());
    for (const char d : data) {
        const int f = reg[0] ^ quint8(d);
        std::memmove(reg, reg + 1, size_t(e - 1));
        reg[e - 1] = 0;
        if (f == 0)
            continue;
        const int logF = QRgflog[size_t(f)];
        for (int j = 0; j < e; ++j)
            reg[j] ^= kExponents[size_t(logF + generatorLog[j])];
    }
    return r;
}

void QR::AddErrorCorrection()
{
    const QRSymbolAttributes& a = Attributes();
    const int e = a.RSTotalCodewordsPerBlock[0] - a.RSDataCodewordsPerBlock[0];
    const int groups = a.MultiPartBlock == u'T' ? 2 : 1;
    QByteArray correction;
    correction.reserve(a.RSCodewords);
    qsizetype pos = 0;
    for (int g = 0; g < groups; ++g) {
        for (int b = 0; b < a.NumRSBlocks[g]; ++b) {
            correction += generateErrorCodeWords(m_codewords.sliced(pos, a.RSDataCodewordsPerBlock[g]), e);
            pos += a.RSDataCodewordsPerBlock[g];
        }
    }
    m_codewords += correction;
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

    _x = ncol - 1;
    _y = nrow - 1;
    _cy = -1;
    _left = ncol - 2;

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
