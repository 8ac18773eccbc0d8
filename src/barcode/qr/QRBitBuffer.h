#pragma once
// A growing bit stream, most significant bit first, that turns into codewords.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>

namespace Net::Pellomar::BarcodeFonts2D {

class QRBitBuffer {
public:
    // Appends the low `width` bits of value (0 to 32), most significant first, a byte's worth at a time.
    void append(quint32 value, int width)
    {
        if (width <= 0)
            return;
        width = std::min(width, 32);
        const qsizetype bytes = (m_size + width + 7) / 8;
        if (m_bytes.size() < bytes)
            m_bytes.resize(bytes, '\0');
        char* const data = m_bytes.data();
        while (width > 0) {
            const int room = 8 - int(m_size % 8);
            const int take = std::min(room, width);
            const quint32 chunk = (value >> (width - take)) & ((1u << take) - 1);
            data[m_size / 8] = char(quint8(data[m_size / 8]) | (chunk << (room - take)));
            m_size += take;
            width -= take;
        }
    }

    // Appends whole bytes, 8 bits each, growing the buffer once.
    void appendBytes(QByteArrayView bytes)
    {
        const int offset = int(m_size % 8);
        qsizetype at = m_size / 8;
        m_size += bytes.size() * 8;
        m_bytes.resize((m_size + 7) / 8, '\0');
        quint8* const data = reinterpret_cast<quint8*>(m_bytes.data());
        if (offset == 0) {
            std::copy(bytes.begin(), bytes.end(), data + at);
            return;
        }
        // Each byte straddles two: its high bits finish the open byte, its low bits start the next.
        for (const char c : bytes) {
            const quint8 b = quint8(c);
            data[at] = quint8(data[at] | (b >> offset));
            data[++at] = quint8(b << (8 - offset));
        }
    }

    // Room for `bits` bits in all, so that appending does not grow the buffer step by step.
    void reserve(qsizetype bits) { m_bytes.reserve((bits + 7) / 8); }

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
