#pragma once
// Helpers for the fuzz targets: the input as a file for readers that take a path, and a way to split it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

// Writes the input to one file per process, named with `suffix` (".ttf", ".png"), and returns its path.
inline QString AsFile(const uint8_t* data, size_t size, const QString& suffix)
{
    static QTemporaryDir* folder = new QTemporaryDir();
    const QString path = folder->filePath(QStringLiteral("input") + suffix);
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out || (size > 0 && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
        std::abort();
    return path;
}

// The input cut at every "\n--\n", so that one input can fill several parts.
inline QList<QByteArray> Parts(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (qsizetype at; (at = bytes.indexOf("\n--\n", from)) >= 0; from = at + 4)
        parts.append(bytes.mid(from, at - from));
    parts.append(bytes.mid(from));
    return parts;
}

// A broken property of the reader under test: stops the run so that the input is kept.
inline void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace Fuzzing
