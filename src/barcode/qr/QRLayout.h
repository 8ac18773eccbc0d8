#pragma once
// What every symbol of one version shares, worked out once per version: the function patterns, the modules
// left for data, and the order in which codeword bits fill them. Symbols are held as module lines, so that
// placing, masking and scoring work on words instead of single modules.

#include "barcode/qr/QR.h"

#include <span>
#include <vector>

namespace Net::Pellomar::BarcodeFonts2D {

struct QRVersionLayout {
    int size = 0;
    // Dark modules of the function patterns by rows; the format and version areas are light here.
    std::vector<QRModuleLine> functionDarkRows;
    // The data modules (those the codewords fill and a mask flips), by rows and by columns.
    std::vector<QRModuleLine> dataRows, dataColumns;
    // Per data module in placement order, its bit in the row lines as word index * 64 + bit (the word index
    // counting kModuleLineWords per row).
    std::vector<quint16> path;
};

// The layout of a version (index 0 to 39), built on first use; safe to call from several threads.
const QRVersionLayout& qrVersionLayout(int versionIndex);

// The columns of square rows: bit i of column j is bit j of row i.
void qrTranspose(std::span<const QRModuleLine> rows, std::span<QRModuleLine> columns);

// The penalty of a square symbol of `size` modules given as lines (dark modules by rows and by columns, and the
// data modules by rows and columns), with `mask` applied to the data modules; a mask outside 0 to 7 leaves
// them as they are.
int qrMaskedPenalty(std::span<const QRModuleLine> darkRows, std::span<const QRModuleLine> darkColumns,
                    std::span<const QRModuleLine> dataRows, std::span<const QRModuleLine> dataColumns, int size,
                    int mask);

// Row lines with a mask applied to the data modules (mask 0 to 7).
void qrApplyMask(std::span<QRModuleLine> rows, std::span<const QRModuleLine> dataRows, int mask);

} // namespace Net::Pellomar::BarcodeFonts2D
