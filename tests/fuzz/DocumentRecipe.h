#pragma once
// The structured mode of the document fuzz targets. An input whose first line is "#grow" is a recipe that
// builds a document far larger than the input: objects repeated by the hundred, pictures of any declared size
// or of bytes that are no picture, contacts, and raw XML (a workbook section, say) where it belongs. Any other
// input is the document itself. Grown documents are read with the limits scaled down (ReadOptionsFor), so that
// each limit can be reached in a short run.
//
// Recipe lines, one command each (unknown ones are passed over):
//   object KIND              starts an object of that ShapeType ("XText", "XImage", ...)
//   set NAME VALUE           a value of the object: <NAME>VALUE</NAME>
//   picture NAME FORM A B    a picture of the object in element NAME (ImageData, OriginalImageData,
//                            fontTextureImageData); FORM is png A x B pixels (small ones drawn, large ones a
//                            header declaring that size), bmp (a header declaring A x B), bytes (A bytes that are
//                            no picture) or text (A letters that are not Base64)
//   copies N                 writes the object N times
//   background FORM A B      the label background picture, forms as for picture
//   contacts N               N contacts, each with a name
//   head XML | tail XML      XML as it stands, inside FixedPage before the objects, or after AppProperties

#include "app/document/DocumentFiles.h"
#include "app/document/DocumentReader.h"
#include "support/PictureHeaders.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace Fuzzing {

inline constexpr qsizetype GrownObjectCap = 400; // a little over the scaled limit of 300
inline constexpr qsizetype GrownBytesCap = qsizetype(4) << 20;

inline bool IsRecipe(const uint8_t* data, size_t size)
{
    return size >= 5 && QByteArray::fromRawData(reinterpret_cast<const char*>(data), 5) == "#grow";
}

// The reader's options for grown documents: every limit a small fraction of the real one.
inline Rad::Iviru::XCanvas::DocumentReader::ReadOptions ReadOptionsFor(bool grown)
{
    auto options = Rad::Iviru::XCanvas::DocumentFiles::DefaultReadOptions();
    if (grown) {
        options.maxObjects = 300;
        options.limits.maxBytes = qint64(2) << 20;
        options.limits.maxElements = 30'000;
        options.limits.maxTextLength = qint64(1) << 20;
        options.pictures.maxBytes = qint64(128) << 10;
        options.pictures.decodeBudgetBytes = qint64(4) << 20;
    }
    return options;
}

namespace recipe {

inline qint64 number(const QList<QByteArray>& words, int at, qint64 high)
{
    bool ok = false;
    const qint64 value = at < words.size() ? words[at].toLongLong(&ok) : 0;
    return ok ? std::clamp<qint64>(value, 0, high) : 0;
}

// A PNG whose header declares width x height; only small ones carry their pixels.
inline QByteArray png(qint64 width, qint64 height)
{
    if (width > 0 && height > 0 && width * height <= 256 * 256) {
        QImage image(int(width), int(height), QImage::Format_ARGB32);
        image.fill(qRgba(int(width) % 256, int(height) % 256, 90, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QByteArray header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const qint64 side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((quint32(side) >> shift) & 0xFF));
    }
    return header + QByteArray("\x08\x06\0\0\0\0\0\0\0", 9); // the checksum left wrong, as a hostile file may
}

// The text of a picture element of that form.
inline QByteArray pictureText(const QList<QByteArray>& words, int at)
{
    const QByteArray form = at < words.size() ? words[at] : QByteArray();
    const qint64 a = number(words, at + 1, qint64(1) << 20);
    const qint64 b = number(words, at + 2, 1 << 20);
    if (form == "png")
        return png(a, b).toBase64();
    if (form == "bmp")
        return testsupport::BmpHeader(quint32(a), quint32(b)).toBase64();
    if (form == "bytes") {
        QByteArray bytes(qsizetype(a), '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + b) & 0xFF);
        return bytes.toBase64();
    }
    if (form == "text")
        return QByteArray(qsizetype(a), '*');
    return {};
}

} // namespace recipe

// The document a recipe describes, at most GrownBytesCap bytes and GrownObjectCap objects.
inline QByteArray GrowDocument(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray head, objects, tail, people, background;
    QByteArray object;
    qsizetype count = 0;
    for (const QByteArray& line : input.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray& command = words.front();
        const QByteArray rest = line.trimmed().mid(command.size() + 1);
        if (command == "object" && words.size() > 1) {
            object = "<ShapeType>" + words[1] + "</ShapeType>";
        } else if (command == "set" && words.size() > 2) {
            object += "<" + words[1] + ">" + words.mid(2).join(' ') + "</" + words[1] + ">";
        } else if (command == "picture" && words.size() > 2) {
            object += "<" + words[1] + ">" + recipe::pictureText(words, 2) + "</" + words[1] + ">";
        } else if (command == "copies") {
            const QByteArray element = "<XShape>" + object + "</XShape>";
            qsizetype copies = qsizetype(recipe::number(words, 1, GrownObjectCap - count));
            copies =
                std::min<qsizetype>(copies, (GrownBytesCap - objects.size()) / std::max<qsizetype>(element.size(), 1));
            for (qsizetype i = 0; i < copies; ++i)
                objects += element;
            count += copies;
        } else if (command == "background") {
            background = "<LabelBackgroundImageData>" + recipe::pictureText(words, 1) + "</LabelBackgroundImageData>";
        } else if (command == "contacts") {
            const qint64 contacts = recipe::number(words, 1, 20'000);
            for (qint64 i = 0; i < contacts; ++i)
                people += "<People><Name>" + QByteArray::number(i) + "</Name></People>";
        } else if (command == "head") {
            head += rest;
        } else if (command == "tail") {
            tail += rest;
        }
        if (objects.size() + head.size() + tail.size() + people.size() + background.size() > GrownBytesCap)
            break;
    }
    // The reader takes the first element of a name: what the recipe gives comes before the defaults.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tagwright><Culture/><FixedPage>" + head + background
           + "<LabelWidth>4</LabelWidth><LabelHeight>3</LabelHeight><PageColumns>2</PageColumns><PageRows>4</PageRows>"
             "<PageWidth>8.5</PageWidth><PageHeight>11</PageHeight><ShapeList>"
           + objects + "</ShapeList></FixedPage><AppProperties><Internals/></AppProperties><PeopleList>" + people
           + "</PeopleList>" + tail + "</Tagwright>";
}

} // namespace Fuzzing
