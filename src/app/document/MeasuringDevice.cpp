#include "app/document/MeasuringDevice.h"

namespace Rad::Iviru::XCanvas {

MeasuringDevice::MeasuringDevice()
{
    open(QIODevice::WriteOnly);
}

qint64 MeasuringDevice::writeData(const char* data, qint64 size)
{
    // Texts carry '<' escaped, so every '<' opens markup: a start tag unless an end tag, a declaration, a
    // comment or a processing instruction follows.
    for (qint64 i = 0; i < size; ++i) {
        const char c = data[i];
        if (m_afterLess && c != '/' && c != '?' && c != '!')
            ++m_elements;
        m_afterLess = c == '<';
    }
    m_bytes += size;
    return size;
}

} // namespace Rad::Iviru::XCanvas
