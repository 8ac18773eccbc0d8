// The static tables of the QR encoder. The capacity and alignment tables are those of ISO/IEC 18004, written
// out; the field, generator, format and version tables follow from their defining polynomials and are computed
// at compile time.

#include "barcode/qr/QR.h"

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

// One error-correction level of one version. The rows of kVersions fill these fields by position,
// so changing their order here would silently give every number in the table another meaning.
struct BlockLayout {
    int ecPerBlock; // error-correction codewords of every block
    int blocks1; // group 1: blocks and data codewords per block
    int data1;
    int blocks2; // group 2 (0 when absent): blocks and data codewords per block
    int data2;
};

// One version's row. The codeword total is the same at all four levels, which only divide it
// differently between data and error correction. The position in levels carries over unchanged as
// the second index of m_SymbolAttributesArray.
struct VersionLayout {
    int totalCodewords;
    BlockLayout levels[4]; // L, M, Q, H
};

// Indexed by version minus 1. Version 5 at level Q, {18, 2, 15, 2, 16}, has two blocks of 15 data
// codewords and two of 16, each with 18 for error correction: 2 * 33 + 2 * 34 = 134, the row's
// total.
constexpr VersionLayout kVersions[40] = {
    {26, {{7, 1, 19, 0, 0}, {10, 1, 16, 0, 0}, {13, 1, 13, 0, 0}, {17, 1, 9, 0, 0}}}, // 1
    {44, {{10, 1, 34, 0, 0}, {16, 1, 28, 0, 0}, {22, 1, 22, 0, 0}, {28, 1, 16, 0, 0}}}, // 2
    {70, {{15, 1, 55, 0, 0}, {26, 1, 44, 0, 0}, {18, 2, 17, 0, 0}, {22, 2, 13, 0, 0}}}, // 3
    {100, {{20, 1, 80, 0, 0}, {18, 2, 32, 0, 0}, {26, 2, 24, 0, 0}, {16, 4, 9, 0, 0}}}, // 4
    {134, {{26, 1, 108, 0, 0}, {24, 2, 43, 0, 0}, {18, 2, 15, 2, 16}, {22, 2, 11, 2, 12}}}, // 5
    {172, {{18, 2, 68, 0, 0}, {16, 4, 27, 0, 0}, {24, 4, 19, 0, 0}, {28, 4, 15, 0, 0}}}, // 6
    {196, {{20, 2, 78, 0, 0}, {18, 4, 31, 0, 0}, {18, 2, 14, 4, 15}, {26, 4, 13, 1, 14}}}, // 7
    {242, {{24, 2, 97, 0, 0}, {22, 2, 38, 2, 39}, {22, 4, 18, 2, 19}, {26, 4, 14, 2, 15}}}, // 8
    {292, {{30, 2, 116, 0, 0}, {22, 3, 36, 2, 37}, {20, 4, 16, 4, 17}, {24, 4, 12, 4, 13}}}, // 9
    {346, {{18, 2, 68, 2, 69}, {26, 4, 43, 1, 44}, {24, 6, 19, 2, 20}, {28, 6, 15, 2, 16}}}, // 10
    {404, {{20, 4, 81, 0, 0}, {30, 1, 50, 4, 51}, {28, 4, 22, 4, 23}, {24, 3, 12, 8, 13}}}, // 11
    {466, {{24, 2, 92, 2, 93}, {22, 6, 36, 2, 37}, {26, 4, 20, 6, 21}, {28, 7, 14, 4, 15}}}, // 12
    {532, {{26, 4, 107, 0, 0}, {22, 8, 37, 1, 38}, {24, 8, 20, 4, 21}, {22, 12, 11, 4, 12}}}, // 13
    {581, {{30, 3, 115, 1, 116}, {24, 4, 40, 5, 41}, {20, 11, 16, 5, 17}, {24, 11, 12, 5, 13}}}, // 14
    {655, {{22, 5, 87, 1, 88}, {24, 5, 41, 5, 42}, {30, 5, 24, 7, 25}, {24, 11, 12, 7, 13}}}, // 15
    {733, {{24, 5, 98, 1, 99}, {28, 7, 45, 3, 46}, {24, 15, 19, 2, 20}, {30, 3, 15, 13, 16}}}, // 16
    {815, {{28, 1, 107, 5, 108}, {28, 10, 46, 1, 47}, {28, 1, 22, 15, 23}, {28, 2, 14, 17, 15}}}, // 17
    {901, {{30, 5, 120, 1, 121}, {26, 9, 43, 4, 44}, {28, 17, 22, 1, 23}, {28, 2, 14, 19, 15}}}, // 18
    {991, {{28, 3, 113, 4, 114}, {26, 3, 44, 11, 45}, {26, 17, 21, 4, 22}, {26, 9, 13, 16, 14}}}, // 19
    {1085, {{28, 3, 107, 5, 108}, {26, 3, 41, 13, 42}, {30, 15, 24, 5, 25}, {28, 15, 15, 10, 16}}}, // 20
    {1156, {{28, 4, 116, 4, 117}, {26, 17, 42, 0, 0}, {28, 17, 22, 6, 23}, {30, 19, 16, 6, 17}}}, // 21
    {1258, {{28, 2, 111, 7, 112}, {28, 17, 46, 0, 0}, {30, 7, 24, 16, 25}, {24, 34, 13, 0, 0}}}, // 22
    {1364, {{30, 4, 121, 5, 122}, {28, 4, 47, 14, 48}, {30, 11, 24, 14, 25}, {30, 16, 15, 14, 16}}}, // 23
    {1474, {{30, 6, 117, 4, 118}, {28, 6, 45, 14, 46}, {30, 11, 24, 16, 25}, {30, 30, 16, 2, 17}}}, // 24
    {1588, {{26, 8, 106, 4, 107}, {28, 8, 47, 13, 48}, {30, 7, 24, 22, 25}, {30, 22, 15, 13, 16}}}, // 25
    {1706, {{28, 10, 114, 2, 115}, {28, 19, 46, 4, 47}, {28, 28, 22, 6, 23}, {30, 33, 16, 4, 17}}}, // 26
    {1828, {{30, 8, 122, 4, 123}, {28, 22, 45, 3, 46}, {30, 8, 23, 26, 24}, {30, 12, 15, 28, 16}}}, // 27
    {1921, {{30, 3, 117, 10, 118}, {28, 3, 45, 23, 46}, {30, 4, 24, 31, 25}, {30, 11, 15, 31, 16}}}, // 28
    {2051, {{30, 7, 116, 7, 117}, {28, 21, 45, 7, 46}, {30, 1, 23, 37, 24}, {30, 19, 15, 26, 16}}}, // 29
    {2185, {{30, 5, 115, 10, 116}, {28, 19, 47, 10, 48}, {30, 15, 24, 25, 25}, {30, 23, 15, 25, 16}}}, // 30
    {2323, {{30, 13, 115, 3, 116}, {28, 2, 46, 29, 47}, {30, 42, 24, 1, 25}, {30, 23, 15, 28, 16}}}, // 31
    {2465, {{30, 17, 115, 0, 0}, {28, 10, 46, 23, 47}, {30, 10, 24, 35, 25}, {30, 19, 15, 35, 16}}}, // 32
    {2611, {{30, 17, 115, 1, 116}, {28, 14, 46, 21, 47}, {30, 29, 24, 19, 25}, {30, 11, 15, 46, 16}}}, // 33
    {2761, {{30, 13, 115, 6, 116}, {28, 14, 46, 23, 47}, {30, 44, 24, 7, 25}, {30, 59, 16, 1, 17}}}, // 34
    {2876, {{30, 12, 121, 7, 122}, {28, 12, 47, 26, 48}, {30, 39, 24, 14, 25}, {30, 22, 15, 41, 16}}}, // 35
    {3034, {{30, 6, 121, 14, 122}, {28, 6, 47, 34, 48}, {30, 46, 24, 10, 25}, {30, 2, 15, 64, 16}}}, // 36
    {3196, {{30, 17, 122, 4, 123}, {28, 29, 46, 14, 47}, {30, 49, 24, 10, 25}, {30, 24, 15, 46, 16}}}, // 37
    {3362, {{30, 4, 122, 18, 123}, {28, 13, 46, 32, 47}, {30, 48, 24, 14, 25}, {30, 42, 15, 32, 16}}}, // 38
    {3532, {{30, 20, 117, 4, 118}, {28, 40, 47, 7, 48}, {30, 43, 24, 22, 25}, {30, 10, 15, 67, 16}}}, // 39
    {3706, {{30, 19, 118, 6, 119}, {28, 18, 47, 31, 48}, {30, 34, 24, 34, 25}, {30, 20, 15, 61, 16}}}, // 40
};

// A typing slip in the table above fails the build: every record must add up.
constexpr QR::SymbolAttributesTable buildAttributes()
{
    QR::SymbolAttributesTable table{};
    for (int v = 0; v < 40; ++v) {
        // Each version adds four modules per side: 21 for version 1, 177 for version 40.
        const int size = 17 + 4 * (v + 1);
        for (int l = 0; l < 4; ++l) {
            const BlockLayout& s = kVersions[v].levels[l];
            QR::QRSymbolAttributes& a = table[size_t(v)][size_t(l)];
            a.Height = size;
            a.Width = size;
            // The flag follows from the presence of group 2, so it cannot disagree with
            // NumRSBlocks[1].
            a.MultiPartBlock = s.blocks2 > 0 ? u'T' : u'F';
            a.NumRSBlocks[0] = s.blocks1;
            a.NumRSBlocks[1] = s.blocks2;
            a.RSDataCodewordsPerBlock[0] = s.data1;
            a.RSDataCodewordsPerBlock[1] = s.data2;
            a.RSTotalCodewordsPerBlock[0] = s.data1 + s.ecPerBlock;
            // An absent group 2 gets length 0 rather than the bare ecPerBlock, so all its fields
            // read as empty.
            a.RSTotalCodewordsPerBlock[1] = s.blocks2 > 0 ? s.data2 + s.ecPerBlock : 0;
            a.RSCodewords = (s.blocks1 + s.blocks2) * s.ecPerBlock;
            a.TotalCodewords = kVersions[v].totalCodewords;
            // The function runs only during constant evaluation, where reaching a throw is a
            // compile error; that is how a bad row stops the build.
            if (a.TotalCodewords
                != s.blocks1 * a.RSTotalCodewordsPerBlock[0] + s.blocks2 * a.RSTotalCodewordsPerBlock[1])
                throw "block sizes do not add up to the total codewords";
            // With group 2 present, its blocks must be exactly one codeword longer; with it
            // absent, data2 must be 0, so a stray number in an unused group is caught too.
            if (s.blocks2 > 0 ? s.data2 != s.data1 + 1 : s.data2 != 0)
                throw "group 2 blocks must hold one data codeword more than group 1";
            // The test reads only group 1 but covers both: group 1 may reach 254, and a group 2
            // block, one longer, then reaches 255, the most a Reed-Solomon block over GF(256) can
            // hold.
            if (s.data1 + s.ecPerBlock >= 255)
                throw "a Reed-Solomon block is longer than GF(256) allows";
        }
    }
    return table;
}

// Powers of 2 in GF(256): entry i is 2^i, found by doubling the previous entry and reducing it
// when it leaves eight bits. Entry 7 is 128; doubling gives 256, and 256 ^ 0x11D = 29 becomes
// entry 8.
constexpr std::array<qint16, 256> buildExponents()
{
    std::array<qint16, 256> exp{};
    int v = 1;
    for (int i = 0; i < 255; ++i) {
        exp[size_t(i)] = qint16(v);
        v <<= 1;
        if (v & 0x100)
            v ^= 0x11D;
    }
    // The powers repeat after 255 steps, so this entry equals entry 0.
    exp[255] = 1;
    return exp;
}

// Inverts the exponent table. Zero has no logarithm, yet its entry reads 0, the same as that of 1,
// so a caller must test for a zero factor before using the table.
constexpr std::array<qint16, 256> buildLogarithms()
{
    const std::array<qint16, 256> exp = buildExponents();
    std::array<qint16, 256> log{};
    // Stopping before 255 matters: exp[255] is 1 again and would overwrite log[1] = 0 with 255.
    for (int i = 0; i < 255; ++i)
        log[size_t(exp[size_t(i)])] = qint16(i);
    return log;
}

// The highest degree held. Row n of the table is the generator of degree n, hence one row more
// than the degree; row 0 stays all zero.
constexpr int kMaxGeneratorDegree = 68;
using GeneratorTable = std::array<std::array<int, kMaxGeneratorDegree>, kMaxGeneratorDegree + 1>;

// Builds the generator polynomials of all degrees. In GF(256) subtraction is XOR, so multiplying
// by (x - root) adds root times each coefficient to the next lower one. Degree 1 gives x + 1;
// multiplying by (x - 2) gives x^2 + 3x + 2, stored as {3, 2}.
constexpr GeneratorTable buildGenerators()
{
    const std::array<qint16, 256> exp = buildExponents();
    const std::array<qint16, 256> log = buildLogarithms();
    // Multiplies by adding logarithms. The sum can reach 508, so it is taken modulo 255, the
    // period of the powers; zero is handled first because its log entry means nothing.
    const auto mul = [&](int a, int b) {
        return (a == 0 || b == 0) ? 0 : int(exp[size_t((log[size_t(a)] + log[size_t(b)]) % 255)]);
    };

    // Each generator is the previous one times (x - 2^(n-1)), so the table is built in one pass; rebuilding
    // every degree from scratch costs more compile-time evaluation steps than some compilers allow.
    GeneratorTable table{};
    std::array<int, kMaxGeneratorDegree + 1> coef{}; // coef[0] is the leading 1
    coef[0] = 1;
    for (int n = 1; n <= kMaxGeneratorDegree; ++n) {
        const int root = exp[size_t(n - 1)];
        // Runs downward because coef is updated in place: coef[k - 1] must still belong to the
        // previous degree when coef[k] reads it.
        for (int k = n; k >= 1; --k)
            coef[size_t(k)] ^= mul(coef[size_t(k - 1)], root);
        // The leading 1 is left out, so row n holds n coefficients from x^(n-1) down to the
        // constant; the rest of the row stays 0.
        for (int k = 0; k < n; ++k)
            table[size_t(n)][size_t(k)] = coef[size_t(k + 1)];
    }
    return table;
}

// constinit demands evaluation at compile time, so the table is ready before any dynamic
// initialiser runs.
constinit const GeneratorTable kGenerators = buildGenerators();

// The index is the five data bits, which SetupFormat forms as level indicator * 8 + mask. Ten
// check bits, the remainder of division by 0x537, go below them, and the word is XORed with
// 0x5412. Data 1 leaves 0x137, giving 0x537 and finally 0x5125.
constexpr std::array<quint16, 32> buildFormatPatterns()
{
    std::array<quint16, 32> table{};
    for (int data = 0; data < 32; ++data) {
        int rem = data;
        // rem stays within ten bits, so rem >> 9 is 0 or 1 and chooses whether to subtract the
        // divisor, whose top bit cancels the one shifted out.
        for (int i = 0; i < 10; ++i)
            rem = (rem << 1) ^ ((rem >> 9) * 0x537);
        // Without the XOR, data 0 would give a word with no dark module.
        table[size_t(data)] = quint16(((data << 10) | rem) ^ 0x5412);
    }
    return table;
}

// Same division with twelve check bits and no final XOR. Version 7 leaves 0xC94 and gives 0x07C94.
// Entry 0 belongs to version 7, so an index is the version minus 7; SetupVersion returns early for
// smaller versions.
constexpr std::array<quint32, 34> buildVersionPatterns()
{
    std::array<quint32, 34> table{};
    for (int version = 7; version <= 40; ++version) {
        int rem = version;
        for (int i = 0; i < 12; ++i)
            rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        table[size_t(version - 7)] = quint32((version << 12) | rem);
    }
    return table;
}

} // namespace

// These definitions are where the builders run.
constinit const QR::SymbolAttributesTable QR::m_SymbolAttributesArray = buildAttributes();
constinit const std::array<qint16, 256> QR::QRgfi = buildExponents();
constinit const std::array<qint16, 256> QR::QRgflog = buildLogarithms();
constinit const std::array<quint16, 32> QR::FormatPatterns = buildFormatPatterns();
constinit const std::array<quint32, 34> QR::VersionPatterns = buildVersionPatterns();

// Per version: number of alignment patterns, number of centre positions, the positions (ISO/IEC 18004 Annex E).
constinit const std::array<std::array<quint8, 9>, 40> QR::AlignmentPatterns = {{
    {0, 0}, // 1
    {1, 2, 6, 18}, // 2
    {1, 2, 6, 22}, // 3
    {1, 2, 6, 26}, // 4
    {1, 2, 6, 30}, // 5
    {1, 2, 6, 34}, // 6
    {6, 3, 6, 22, 38}, // 7
    {6, 3, 6, 24, 42}, // 8
    {6, 3, 6, 26, 46}, // 9
    {6, 3, 6, 28, 50}, // 10
    {6, 3, 6, 30, 54}, // 11
    {6, 3, 6, 32, 58}, // 12
    {6, 3, 6, 34, 62}, // 13
    {13, 4, 6, 26, 46, 66}, // 14
    {13, 4, 6, 26, 48, 70}, // 15
    {13, 4, 6, 26, 50, 74}, // 16
    {13, 4, 6, 30, 54, 78}, // 17
    {13, 4, 6, 30, 56, 82}, // 18
    {13, 4, 6, 30, 58, 86}, // 19
    {13, 4, 6, 34, 62, 90}, // 20
    {22, 5, 6, 28, 50, 72, 94}, // 21
    {22, 5, 6, 26, 50, 74, 98}, // 22
    {22, 5, 6, 30, 54, 78, 102}, // 23
    {22, 5, 6, 28, 54, 80, 106}, // 24
    {22, 5, 6, 32, 58, 84, 110}, // 25
    {22, 5, 6, 30, 58, 86, 114}, // 26
    {22, 5, 6, 34, 62, 90, 118}, // 27
    {33, 6, 6, 26, 50, 74, 98, 122}, // 28
    {33, 6, 6, 30, 54, 78, 102, 126}, // 29
    {33, 6, 6, 26, 52, 78, 104, 130}, // 30
    {33, 6, 6, 30, 56, 82, 108, 134}, // 31
    {33, 6, 6, 34, 60, 86, 112, 138}, // 32
    {33, 6, 6, 30, 58, 86, 114, 142}, // 33
    {33, 6, 6, 34, 62, 90, 118, 146}, // 34
    {46, 7, 6, 30, 54, 78, 102, 126, 150}, // 35
    {46, 7, 6, 24, 50, 76, 102, 128, 154}, // 36
    {46, 7, 6, 28, 54, 80, 106, 132, 158}, // 37
    {46, 7, 6, 32, 58, 84, 110, 136, 162}, // 38
    {46, 7, 6, 26, 54, 82, 110, 138, 166}, // 39
    {46, 7, 6, 30, 58, 86, 114, 142, 170}, // 40
}};

// Returns the coefficients of the degree n generator without the leading 1, as a view into the
// static table that stays valid for the whole run.
std::span<const int> QR::setpolynomial(int n)
{
    // A degree outside 1 to 68, zero and negatives included, becomes 68, so the span's size can
    // differ from the n passed in.
    if (n < 1 || n > kMaxGeneratorDegree)
        n = kMaxGeneratorDegree;
    return std::span<const int>(kGenerators[size_t(n)].data(), size_t(n));
}

} // namespace Net::Pellomar::BarcodeFonts2D
