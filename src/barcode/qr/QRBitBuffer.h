#pragma once
// A growing bit stream, most significant bit first, that turns into codewords.

#include <QByteArray>
#include <QtGlobal>

namespace Net::Pellomar::BarcodeFonts2D {

class QRBitBuffer {
public:
    // Appends the low `width` bits of value (0 to 32), most significant first.
    void append(quint32 value, int width)
    {
        for (int b = width - 1; b >= 0; --b) {
            if (m_size % 8 == 0)
                m_bytes.append('\0');
            if ((value >> b) & 1u)
                m_bytes.data()[m_size / 8] |= char(0x80u >> (m_size % 8));
            ++m_size;
        }
    }

    void appendZeros(qsizetype count)
    {
        m_size += count;
        m_bytes.resize((m_size + 7) / 8, '\0');
    }

    qsizetype size() const { return m_size; }

    // The bits in 8-bit groups; a last incomplete group is filled with zero bits.
    const QByteArray& toBytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_size = 0;
};

} // namespace Net::Pellomar::BarcodeFonts2D
