#include "barcode/qr/QR.h"

#include "barcode/qr/BarcodeException.h"
#include "barcode/qr/QRLayout.h"

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

// The numeric capacity of version 40 at level L: no text beyond it can fit.
constexpr qsizetype kLongestText = 7089;

} // namespace

QR::QR() : QR(QStringLiteral("12345678"), QStringLiteral("M"), AutomaticMask)
{
}

QR::QR(const QString& text, const QString& level, int mask)
{
    Init();
    Init(text, level.isEmpty() ? QChar(u'L') : level.front(), mask);
}

QR::~QR() = default;

void QR::Init()
{
    m_clearString = QStringLiteral("000000");
    m_codewords.clear();
    m_lengthExceeded = 0;
}

void QR::Init(const QString& text, QChar level, int mask)
{
    m_index = -1;
    switch (level.unicode()) {
    case u'M': m_eclIndex = 1; break;
    case u'Q': m_eclIndex = 2; break;
    case u'H': m_eclIndex = 3; break;
    default: m_eclIndex = 0; break;
    }
    m_mask = (mask >= 0 && mask <= NoMask) ? mask : AutomaticMask;
    m_text = text;
    // Digits are the densest data, so a text longer than the numeric capacity of the largest symbol cannot
    // fit; refusing it here keeps huge inputs from being encoded at all.
    if (text.size() > kLongestText) {
        m_lengthExceeded = 1;
        return;
    }
    ClassifyText();

    // Count indicators widen at versions 10 and 27, so a choice in a larger range is encoded again with its
    // widths; wider indicators only lengthen the stream, so the second search cannot land below the range.
    QByteArray data = OptimiseString();
    int found = SmallestVersionIndex(data.size() * 8);
    if (found >= 9 && found <= 25) {
        m_index = 9;
        data = OptimiseString();
        found = SmallestVersionIndex(data.size() * 8);
    }
    if (found >= 26) {
        m_index = 26;
        data = OptimiseString();
        found = SmallestVersionIndex(data.size() * 8);
    }
    if (found < 0) {
        m_lengthExceeded = 1;
        m_index = -1;
        return;
    }
    m_index = found;

    const QRSymbolAttributes& attributes = Attributes();
    nrow = attributes.Height;
    ncol = attributes.Width;
    m_layout = &qrVersionLayout(m_index);

    const int capacity = DataCapacity(m_index);
    for (int i = 0; data.size() < capacity; ++i)
        data.append(char(i % 2 == 0 ? 0xEC : 0x11));
    m_codewords = data;
    AddErrorCorrection();
}

const QR::QRSymbolAttributes& QR::Attributes() const
{
    return m_SymbolAttributesArray[size_t(m_index)][size_t(m_eclIndex)];
}

QString QR::Encode()
{
    if (m_encoded)
        return m_result;
    m_encoded = true;
    m_result.clear();
    if (m_lengthExceeded == 1)
        return m_result;

    PlaceCodewords();
    // The placed lines stay unmasked; the symbol is finished and drawn in a copy.
    std::vector<QRModuleLine> rows = m_darkRows;
    if (m_mask != NoMask) {
        if (m_mask == AutomaticMask)
            m_mask = GetLowestPenalty();
        SetupMap(m_mask, rows);
        SetupVersion(rows);
        SetupFormat(rows);
    }
    DrawBarPattern(rows);
    return m_result;
}

void QR::PlaceCodewords()
{
    if (m_placed)
        return;
    m_placed = true;
    SetupMatrixArray();
    // The columns follow from the placed rows.
    m_darkColumns.resize(m_darkRows.size());
    qrTranspose(m_darkRows, m_darkColumns);
}

QString QR::Verify(const QString& text, int strict) const
{
    if (strict == 1) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                throw BarcodeException(PELLOMAR_BARCODE_INCORRECT_DATA);
        }
        return m_clearString;
    }
    if (text.isEmpty())
        return m_clearString;

    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept.append(text[i]);
            kept.append(text[++i]);
        } else if (!text[i].isSurrogate()) {
            kept.append(text[i]);
        }
    }
    if (kept.size() > kLongestText)
        kept.truncate(kept[kLongestText - 1].isHighSurrogate() ? kLongestText - 1 : kLongestText);
    return kept;
}

} // namespace Net::Pellomar::BarcodeFonts2D
