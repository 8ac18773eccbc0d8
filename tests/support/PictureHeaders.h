#pragma once
// Picture files that are only a header: they declare a size (however large) and hold no pixels, so a reader
// that trusts the header before it allocates can be tried without the memory.

#include <QByteArray>

namespace testsupport {

// A 32-bit BMP header declaring width x height pixels.
inline QByteArray BmpHeader(quint32 width, quint32 height)
{
    QByteArray header(54, '\0');
    const auto put = [&header](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    header[26] = 1;
    header[28] = 32;
    return header;
}

} // namespace testsupport
