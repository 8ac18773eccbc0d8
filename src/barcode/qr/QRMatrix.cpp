// Function patterns and the placement path of each version, codeword placement, format and version
// information, and the text rendering.

#include "barcode/qr/QR.h"

#include "barcode/qr/QRLayout.h"

#include <array>
#include <memory>
#include <mutex>

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

// Module codes while the function patterns are drawn: 0 a module left for data.
constexpr qint8 kLight = 8;
constexpr qint8 kDark = 9;

// The function patterns of one version drawn module by module, the way they are defined.
class FunctionPatterns {
public:
    explicit FunctionPatterns(int versionIndex)
        : m_index(versionIndex), n(QR::m_SymbolAttributesArray[size_t(versionIndex)][0].Width),
          m_codes(size_t(n * n), 0)
    {
        positionDetection(0, 0);
        positionDetection(n - 7, 0);
        positionDetection(0, n - 7);
        alignment();
        separators();
        timing();
        format();
        version();
    }

    int size() const { return n; }
    qint8 at(int row, int column) const { return m_codes[size_t(row * n + column)]; }

private:
    qint8& at(int row, int column) { return m_codes[size_t(row * n + column)]; }

    void positionDetection(int x, int y)
    {
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
                const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
                at(y + r, x + c) = (ring || core) ? kDark : kLight;
            }
        }
    }

    void alignment()
    {
        const auto& row = QR::AlignmentPatterns[size_t(m_index)];
        const int count = row[1];
        for (int a = 0; a < count; ++a) {
            for (int b = 0; b < count; ++b) {
                const int cy = row[size_t(2 + a)];
                const int cx = row[size_t(2 + b)];
                // The three corners that fall on finder patterns.
                if (at(cy, cx) == kDark)
                    continue;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const bool ring = dy == -2 || dy == 2 || dx == -2 || dx == 2;
                        at(cy + dy, cx + dx) = (ring || (dx == 0 && dy == 0)) ? kDark : kLight;
                    }
            }
        }
    }

    void separators()
    {
        for (int i = 0; i < 8; ++i) {
            at(7, i) = kLight;
            at(7, n - 8 + i) = kLight;
            at(n - 8, i) = kLight;
            at(i, 7) = kLight;
            at(n - 8 + i, 7) = kLight;
            at(i, n - 8) = kLight;
        }
    }

    void timing()
    {
        // Where an alignment pattern crosses a timing pattern it keeps its own modules.
        for (int c = 8; c <= n - 9; ++c)
            if (at(6, c) == 0)
                at(6, c) = c % 2 == 0 ? kDark : kLight;
        for (int r = 8; r <= n - 9; ++r)
            if (at(r, 6) == 0)
                at(r, 6) = r % 2 == 0 ? kDark : kLight;
    }

    void format()
    {
        for (int i = 0; i <= 8; ++i) {
            if (i != 6) {
                at(i, 8) = kLight;
                at(8, i) = kLight;
            }
        }
        for (int i = 0; i < 8; ++i) {
            at(8, n - 8 + i) = kLight;
            at(n - 8 + i, 8) = kLight; // includes the always-dark module, written with the format
        }
    }

    void version()
    {
        if (m_index + 1 < 7)
            return;
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k) {
                at(n - 11 + k, i) = kLight;
                at(i, n - 11 + k) = kLight;
            }
    }

    int m_index;
    int n;
    std::vector<qint8> m_codes;
};

void setBit(std::vector<QRModuleLine>& lines, int line, int position)
{
    lines[size_t(line)][size_t(position / 64)] |= quint64(1) << (position % 64);
}

void setModule(std::vector<QRModuleLine>& rows, int row, int column, bool dark)
{
    const quint64 bit = quint64(1) << (column % 64);
    quint64& word = rows[size_t(row)][size_t(column / 64)];
    word = dark ? word | bit : word & ~bit;
}

QRVersionLayout buildLayout(int versionIndex)
{
    const FunctionPatterns patterns(versionIndex);
    const int n = patterns.size();
    QRVersionLayout layout;
    layout.size = n;
    for (auto* lines : {&layout.functionDarkRows, &layout.dataRows, &layout.dataColumns})
        lines->assign(size_t(n), QRModuleLine{});
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (patterns.at(r, c) == kDark) {
                setBit(layout.functionDarkRows, r, c);
            } else if (patterns.at(r, c) == 0) {
                setBit(layout.dataRows, r, c);
                setBit(layout.dataColumns, c, r);
            }
        }
    }

    // Two-column strips from the right edge, alternately upward and downward, right column before left,
    // skipping the vertical timing column; the data modules in the order they are met.
    const auto place = [&](int r, int c) {
        if (patterns.at(r, c) != 0)
            return;
        layout.path.push_back(quint16((r * kModuleLineWords + c / 64) * 64 + c % 64));
    };
    bool upward = true;
    for (int left = n - 2; left >= 0; left -= 2) {
        if (left == 5)
            left = 4;
        for (int step = 0; step < n; ++step) {
            const int r = upward ? n - 1 - step : step;
            place(r, left + 1);
            place(r, left);
        }
        upward = !upward;
    }
    return layout;
}

} // namespace

const QRVersionLayout& qrVersionLayout(int versionIndex)
{
    static std::array<std::once_flag, 40> built;
    static std::array<std::unique_ptr<QRVersionLayout>, 40> layouts;
    const size_t v = size_t(versionIndex);
    std::call_once(built[v], [&] { layouts[v] = std::make_unique<QRVersionLayout>(buildLayout(versionIndex)); });
    return *layouts[v];
}

void QR::SetupCodeWord(int codeword)
{
    // Whole rows as one array of words, which the layout's bit positions index.
    quint64* const rows = m_darkRows.front().data();
    const std::vector<quint16>& path = m_layout->path;
    for (int bit = 7; bit >= 0 && m_nextModule < path.size(); --bit, ++m_nextModule) {
        // Without a branch on the bit: codeword bits are as good as random.
        const quint64 dark = quint64(codeword >> bit) & 1;
        rows[path[m_nextModule] / 64] |= dark << (path[m_nextModule] % 64);
    }
}

void qrTranspose(std::span<const QRModuleLine> rows, std::span<QRModuleLine> columns)
{
    const int n = int(rows.size());
    std::array<quint64, 64> block;
    for (int rowWord = 0; rowWord * 64 < n; ++rowWord) {
        for (int columnWord = 0; columnWord * 64 < n; ++columnWord) {
            // Bit j of block[i] is row 64 * rowWord + i, column 64 * columnWord + j.
            for (int i = 0; i < 64; ++i) {
                const int row = rowWord * 64 + i;
                block[size_t(i)] = row < n ? rows[size_t(row)][size_t(columnWord)] : 0;
            }
            // Swap the off-diagonal quadrants of every 2j x 2j square, halving j: 32 x 32, then 16 x 16, down to
            // single bits. mask holds the bits of a word whose index has bit j clear.
            quint64 mask = 0x00000000FFFFFFFFull;
            for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
                for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
                    const quint64 t = ((block[size_t(k)] >> j) ^ block[size_t(k | j)]) & mask;
                    block[size_t(k)] ^= t << j;
                    block[size_t(k | j)] ^= t;
                }
            }
            for (int i = 0; i < 64; ++i) {
                const int column = columnWord * 64 + i;
                if (column < n)
                    columns[size_t(column)][size_t(rowWord)] = block[size_t(i)];
            }
        }
    }
}

void QR::SetupFormat(std::vector<QRModuleLine>& rows) const
{
    static constexpr int ecIndicator[4] = {1, 0, 3, 2}; // L, M, Q, H
    const int word = FormatPatterns[size_t(ecIndicator[m_eclIndex] * 8 + m_mask)];
    const auto bit = [&](int k) { return ((word >> k) & 1) != 0; };

    for (int k = 0; k <= 5; ++k)
        setModule(rows, k, 8, bit(k));
    setModule(rows, 7, 8, bit(6));
    setModule(rows, 8, 8, bit(7));
    setModule(rows, 8, 7, bit(8));
    for (int k = 9; k <= 14; ++k)
        setModule(rows, 8, 14 - k, bit(k));

    for (int k = 0; k <= 7; ++k)
        setModule(rows, 8, ncol - 1 - k, bit(k));
    for (int k = 8; k <= 14; ++k)
        setModule(rows, nrow - 15 + k, 8, bit(k));
    setModule(rows, nrow - 8, 8, true);
}

void QR::SetupVersion(std::vector<QRModuleLine>& rows) const
{
    const int version = m_index + 1;
    if (version < 7)
        return;
    const quint32 word = VersionPatterns[size_t(version - 7)];
    for (int b = 0; b < 18; ++b) {
        const bool dark = ((word >> b) & 1u) != 0;
        setModule(rows, nrow - 11 + b % 3, b / 3, dark);
        setModule(rows, b / 3, ncol - 11 + b % 3, dark);
    }
}

void QR::DrawBarPattern(const std::vector<QRModuleLine>& rows)
{
    // Four modules at a time: the characters of every 4-bit value, lowest bit first.
    static constexpr auto kQuads = [] {
        std::array<std::array<char16_t, 4>, 16> quads{};
        for (size_t v = 0; v < 16; ++v)
            for (size_t k = 0; k < 4; ++k)
                quads[v][k] = (v >> k) & 1 ? u'1' : u'0';
        return quads;
    }();
    m_result.resize(qsizetype(nrow) * (ncol + 1));
    char16_t* out = reinterpret_cast<char16_t*>(m_result.data());
    for (int r = 0; r < nrow; ++r) {
        const QRModuleLine& line = rows[size_t(r)];
        const auto bits = [&](int c) { return line[size_t(c / 64)] >> (c % 64); };
        int c = 0;
        for (; c + 4 <= ncol; c += 4, out += 4)
            std::copy_n(kQuads[bits(c) & 15].data(), 4, out);
        for (; c < ncol; ++c)
            *out++ = char16_t(u'0' + (bits(c) & 1));
        *out++ = u'\n';
    }
}

} // namespace Net::Pellomar::BarcodeFonts2D
