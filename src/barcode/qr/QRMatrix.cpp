// Function patterns, codeword placement, format and version information, and the text rendering.

#include "barcode/qr/QR.h"

#include <algorithm>

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

constexpr qint8 kLight = 8;
constexpr qint8 kDark = 9;

bool isDark(qint8 code)
{
    return code == 1 || code == 7 || code == 9;
}

} // namespace

void QR::SetupMatrix()
{
    std::fill(xarray.begin(), xarray.end(), qint8(0));
    InitPositionDetection(0, 0);
    InitPositionDetection(ncol - 7, 0);
    InitPositionDetection(0, nrow - 7);
    InitAlignment();
    InitSeparators();
    InitTimerPatterns();
    InitFormat();
    InitVersion();
}

void QR::InitPositionDetection(int x, int y)
{
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
            const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
            at(xarray, y + r, x + c) = (ring || core) ? kDark : kLight;
        }
    }
}

void QR::InitAlignment()
{
    const auto& row = AlignmentPatterns[size_t(m_index)];
    const int n = row[1];
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            const int cy = row[size_t(2 + a)];
            const int cx = row[size_t(2 + b)];
            // The three corners that fall on finder patterns.
            if (at(xarray, cy, cx) == kDark)
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const bool ring = dy == -2 || dy == 2 || dx == -2 || dx == 2;
                    at(xarray, cy + dy, cx + dx) = (ring || (dx == 0 && dy == 0)) ? kDark : kLight;
                }
        }
    }
}

void QR::InitSeparators()
{
    for (int i = 0; i < 8; ++i) {
        at(xarray, 7, i) = kLight;
        at(xarray, 7, ncol - 8 + i) = kLight;
        at(xarray, nrow - 8, i) = kLight;
        at(xarray, i, 7) = kLight;
        at(xarray, nrow - 8 + i, 7) = kLight;
        at(xarray, i, ncol - 8) = kLight;
    }
}

void QR::InitTimerPatterns()
{
    // Where an alignment pattern crosses a timing pattern it keeps its own modules.
    for (int c = 8; c <= ncol - 9; ++c)
        if (at(xarray, 6, c) == 0)
            at(xarray, 6, c) = c % 2 == 0 ? kDark : kLight;
    for (int r = 8; r <= nrow - 9; ++r)
        if (at(xarray, r, 6) == 0)
            at(xarray, r, 6) = r % 2 == 0 ? kDark : kLight;
}

void QR::InitFormat()
{
    for (int i = 0; i <= 8; ++i) {
        if (i != 6) {
            at(xarray, i, 8) = kLight;
            at(xarray, 8, i) = kLight;
        }
    }
    for (int i = 0; i < 8; ++i) {
        at(xarray, 8, ncol - 8 + i) = kLight;
        at(xarray, nrow - 8 + i, 8) = kLight; // includes the always-dark module, written with the format
    }
}

void QR::InitVersion()
{
    if (m_index + 1 < 7)
        return;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) {
            at(xarray, nrow - 11 + k, i) = kLight;
            at(xarray, i, ncol - 11 + k) = kLight;
        }
}

void QR::SetupCodeWord(int codeword)
{
    int bit = 7;
    for (;;) {
        qint8& module = at(xarray, _y, _x);
        if (module == 0) {
            module = ((codeword >> bit) & 1) ? 7 : 6;
            if (--bit < 0)
                return;
        }
        if (!AdvanceCursor())
            return;
    }
}

// Two-column strips from the right edge, alternately upward and downward, right column before left, skipping
// the vertical timing column. False once the strips are used up.
bool QR::AdvanceCursor()
{
    if (_x > _left) {
        --_x;
        return true;
    }
    _x = _left + 1;
    _y += _cy;
    if (_y >= 0 && _y < nrow)
        return true;
    _left -= 2;
    if (_left == 5)
        _left = 4;
    if (_left < 0)
        return false;
    _cy = -_cy;
    _y = _cy > 0 ? 0 : nrow - 1;
    _x = _left + 1;
    return true;
}

void QR::SetupFormat()
{
    static constexpr int ecIndicator[4] = {1, 0, 3, 2}; // L, M, Q, H
    const int word = FormatPatterns[size_t(ecIndicator[m_eclIndex] * 8 + m_mask)];
    const auto bit = [&](int k) { return ((word >> k) & 1) ? kDark : kLight; };

    for (int k = 0; k <= 5; ++k)
        at(map, k, 8) = bit(k);
    at(map, 7, 8) = bit(6);
    at(map, 8, 8) = bit(7);
    at(map, 8, 7) = bit(8);
    for (int k = 9; k <= 14; ++k)
        at(map, 8, 14 - k) = bit(k);

    for (int k = 0; k <= 7; ++k)
        at(map, 8, ncol - 1 - k) = bit(k);
    for (int k = 8; k <= 14; ++k)
        at(map, nrow - 15 + k, 8) = bit(k);
    at(map, nrow - 8, 8) = kDark;
}

void QR::SetupVersion()
{
    const int version = m_index + 1;
    if (version < 7)
        return;
    const quint32 word = VersionPatterns[size_t(version - 7)];
    for (int b = 0; b < 18; ++b) {
        const qint8 code = ((word >> b) & 1u) ? kDark : kLight;
        at(map, nrow - 11 + b % 3, b / 3) = code;
        at(map, b / 3, ncol - 11 + b % 3) = code;
    }
}

void QR::DrawBarPattern()
{
    m_result.resize(qsizetype(nrow) * (ncol + 1));
    QChar* out = m_result.data();
    const qint8* module = map.data();
    for (int r = 0; r < nrow; ++r) {
        for (int c = 0; c < ncol; ++c)
            *out++ = isDark(*module++) ? u'1' : u'0';
        *out++ = u'\n';
    }
}

} // namespace Net::Pellomar::BarcodeFonts2D
