#pragma once
// QR Code model 2 encoder: versions 1 to 40, levels L, M, Q and H, numeric, alphanumeric, byte and kanji modes,
// the eight data masks. The symbol comes back as text, one line of '0' (light) and '1' (dark) per module row,
// each ended by "\n", top row first, no quiet zone.
//
// One object serves one encoding: construct it with the data, call Encode, drop it. The constructor does the
// analysis (segmentation, version choice, error correction, function patterns); Encode places the codewords,
// masks and renders. Data that no version holds gives an empty result and LengthExceeded(); the caller raises
// BarcodeException.
//
// Text goes into the symbol as UTF-8 in byte mode. Kanji mode carries Shift-JIS double-byte characters, and
// only when every other character of the text is ASCII other than backslash and tilde, so that no symbol mixes
// two character sets.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

namespace Net::Pellomar::BarcodeFonts2D {

class QRBitBuffer;
struct QRVersionLayout;

// One line of modules (a row or a column) as bits, one bit a module (1 dark), bit j in word j / 64; a symbol is
// at most 177 modules wide. Bits past the line's end are 0.
constexpr int kModuleLineWords = 3;
using QRModuleLine = std::array<quint64, kModuleLineWords>;

class QR {
public:
    // Error codes; BarcodeException carries the same numbers.
    static constexpr int PELLOMAR_BARCODE_EXCEED_LENGTH = 1;
    static constexpr int PELLOMAR_BARCODE_LESS_THAN_MIN_LENGTH = 2;
    static constexpr int PELLOMAR_BARCODE_INCORRECT_LENGTH = 3;
    static constexpr int PELLOMAR_BARCODE_INCORRECT_DATA = 4;
    static constexpr int PELLOMAR_BARCODE_UNDEFINE = 999;

    // Segment modes.
    static constexpr int m_NUMERIC = 0;
    static constexpr int m_ALPHA = 1;
    static constexpr int m_BYTE = 2;
    static constexpr int m_KANJI = 3;

    // Mask requests besides the masks 0 to 7.
    static constexpr int AutomaticMask = 8;
    static constexpr int NoMask = 9;

    // Size and block structure of one symbol version at one level.
    struct QRSymbolAttributes {
        int Height;
        char16_t MultiPartBlock; // u'T' when the blocks form two groups
        int NumRSBlocks[2]; // blocks in group 1 and group 2 (0 when absent)
        int RSCodewords; // error-correction codewords of the whole symbol
        int RSDataCodewordsPerBlock[2]; // group 2 blocks hold one data codeword more
        int RSTotalCodewordsPerBlock[2];
        int TotalCodewords;
        int Width;
    };
    // Indexed [version - 1][level], level L 0, M 1, Q 2, H 3.
    using SymbolAttributesTable = std::array<std::array<QRSymbolAttributes, 4>, 40>;
    static const SymbolAttributesTable m_SymbolAttributesArray;

    // GF(256) over x^8 + x^4 + x^3 + x^2 + 1: QRgfi[i] = 2^i (QRgfi[255] = 1), QRgflog its inverse.
    static const std::array<qint16, 256> QRgfi;
    static const std::array<qint16, 256> QRgflog;
    // Format information words after the fixed XOR mask, indexed ecIndicator * 8 + mask (ecIndicator M 0, L 1,
    // H 2, Q 3); bit 14 is the first bit.
    static const std::array<quint16, 32> FormatPatterns;
    // 18-bit version information words of versions 7 to 40, indexed version - 7.
    static const std::array<quint32, 34> VersionPatterns;
    // Per version: number of alignment patterns, number n of centre positions, then the n positions.
    static const std::array<std::array<quint8, 9>, 40> AlignmentPatterns;

    // Text "12345678", level M, automatic mask.
    QR();
    // level: its first character selects "L", "M", "Q" or "H"; any other means L. mask: 0 to 7, 8 automatic
    // choice, 9 no mask (then no format or version information is written); other values mean automatic.
    QR(const QString& text, const QString& level, int mask);
    ~QR();

    QR(const QR&) = delete;
    QR& operator=(const QR&) = delete;

    // The symbol text, or the empty string when the data did not fit.
    QString Encode();
    bool LengthExceeded() const { return m_lengthExceeded == 1; }

    // Checks a text against what the encoder can represent. Strict (strict == 1): throws BarcodeException with
    // PELLOMAR_BARCODE_INCORRECT_DATA for an unpaired surrogate, else returns the placeholder "000000".
    // Lenient: returns the placeholder for an empty text, else the text without unpaired surrogates, cut to
    // 7089 characters without splitting a pair.
    QString Verify(const QString& text, int strict) const;

    // What the analysis decided: version 1 to 40 (0 when the data did not fit), level index, the mask request
    // and after Encode the mask used, and the codewords before interleaving (data, then error correction).
    int Version() const { return m_index + 1; }
    int ErrorCorrectionLevel() const { return m_eclIndex; }
    int Mask() const { return m_mask; }
    const QByteArray& Codewords() const { return m_codewords; }

    // The error-correction codewords of one block: the remainder of data(x) * x^e divided by the generator
    // polynomial of degree e (1 to 68).
    static QByteArray generateErrorCodeWords(const QByteArray& data, int e);
    // Product in GF(256).
    static int mult(int a, int b);
    // Coefficients of the generator polynomial (x - 2^0)...(x - 2^(n-1)), highest power first, without the
    // leading 1; n from 1 to 68, any other n gives the one of degree 68.
    static std::span<const int> setpolynomial(int n);

    // The mask of lowest penalty (ties to the lower number) and the penalty total of one mask, judged on the
    // placed codewords before format and version information are written.
    int GetLowestPenalty();
    int GetPenalty(int mask);
    // Penalty total of a square matrix of module codes (dark 1, 7, 9; light 0, 6, 8).
    static int PenaltyOf(const std::vector<qint8>& modules, int size);

private:
    // Character classes for segmentation.
    enum class CharClass : quint8 { Digit, Alpha, Byte, Kanji };

    void Init();
    void Init(const QString& text, QChar level, int mask);

    // Segmentation and bit stream.
    void ClassifyText();
    QByteArray OptimiseString();
    int InitialMode(qsizetype from) const;
    void EncodeSegment(int mode, qsizetype begin, qsizetype end, QRBitBuffer& bits) const;
    void EncodeNumeric(QStringView segment, QRBitBuffer& bits) const;
    void EncodeAlphanumeric(QStringView segment, QRBitBuffer& bits) const;
    void Encode8BitByte(QStringView segment, QRBitBuffer& bits) const;
    void EncodeKanji(qsizetype begin, qsizetype end, QRBitBuffer& bits) const;
    void CharCount(int mode, qsizetype count, QRBitBuffer& bits) const;
    qsizetype RunLength(qsizetype from, CharClass cls) const;
    int DataCapacity(int versionIndex) const;
    int SmallestVersionIndex(qsizetype bits) const;
    const QRSymbolAttributes& Attributes() const;

    // Error correction and interleaving.
    void AddErrorCorrection();
    void PlaceCodewords(); // once, before masking
    void SetupMatrixArray();

    // Codeword placement along the version's path, masking, format and version information, rendering.
    void SetupCodeWord(int codeword);
    void SetupMap(int mask, std::vector<QRModuleLine>& rows) const;
    void SetupFormat(std::vector<QRModuleLine>& rows) const;
    void SetupVersion(std::vector<QRModuleLine>& rows) const;
    void DrawBarPattern(const std::vector<QRModuleLine>& rows);

    QString m_clearString;
    QByteArray m_codewords;
    int m_eclIndex = 0;
    int m_index = -1;
    int m_lengthExceeded = 0;
    int m_mask = AutomaticMask;
    QString m_result;
    int ncol = 0;
    int nrow = 0;
    const QRVersionLayout* m_layout = nullptr;
    // The placed symbol before masking, format and version information: dark modules by rows and by columns.
    std::vector<QRModuleLine> m_darkRows;
    std::vector<QRModuleLine> m_darkColumns;
    size_t m_nextModule = 0; // the next data module in placement order

    QString m_text;
    std::vector<CharClass> m_classes; // per UTF-16 position of m_text
    std::vector<quint16> m_kanjiCodes; // Shift-JIS code per position, 0 outside kanji
    bool m_placed = false;
    bool m_encoded = false;
};

} // namespace Net::Pellomar::BarcodeFonts2D
