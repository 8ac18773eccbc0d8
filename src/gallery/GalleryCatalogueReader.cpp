/*
 * Turns catalogue text into groups of tiles and looks up groups and items by identifier. Read
 * checks the size, brings the text to UTF-8, parses it and hands each element of the array to
 * readGroup, which builds a group with all its items. The small typed getters check every value
 * and report a fault through fail, so one exception type leaves the reader for any malformed
 * catalogue. The lookups share countMatches and treat a duplicated identifier as not found.
 */
#include "gallery/GalleryCatalogueReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringConverter>
#include <QStringDecoder>

#include <optional>

namespace Rad::Iviru::XCanvas::Data {

namespace {

// Never returns, so the getters below can go on to convert the value without an else branch.
[[noreturn]] void fail(const QString& what)
{
    throw GalleryCatalogueError(what.toStdString());
}

QString stringOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        fail(QStringLiteral("catalogue value \"%1\" is missing or not a string").arg(key));
    return value.toString();
}

QJsonArray arrayOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        fail(QStringLiteral("catalogue value \"%1\" is missing or not an array").arg(key));
    return value.toArray();
}

QJsonObject objectOf(const QJsonValue& value)
{
    if (!value.isObject())
        fail(QStringLiteral("catalogue entry is not an object"));
    return value.toObject();
}

// The JSON parser takes UTF-8 only; a byte-order mark may name UTF-16 or UTF-32 instead. Undecodable bytes
// become replacement characters, as a text reader would make them.
QByteArray asUtf8(const QByteArray& text)
{
    // Without a recognised mark the text is taken as UTF-8.
    const std::optional<QStringConverter::Encoding> named = QStringConverter::encodingForData(text);
    const QStringConverter::Encoding encoding = named.value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString decoded = decoder.decode(text);
    // Drops a mark that decoding left in front, so the text handed to the parser begins with the
    // JSON itself.
    if (!decoded.isEmpty() && decoded.front() == QChar(0xFEFF))
        decoded.remove(0, 1);
    return decoded.toUtf8();
}

// The group is handed over only when complete: a fault in its third item throws away the first two
// with it, and the caller's list never sees a partial group.
std::shared_ptr<GalleryDataGroup> readGroup(const QJsonValue& element)
{
    const QJsonObject groupObject = objectOf(element);
    auto group = std::make_shared<GalleryDataGroup>(stringOf(groupObject, QStringLiteral("UniqueId")),
                                                    stringOf(groupObject, QStringLiteral("Title")));
    for (const QJsonValue& itemElement : arrayOf(groupObject, QStringLiteral("Items"))) {
        const QJsonObject item = objectOf(itemElement);
        // Asked for in the order the format lists them, so the first missing key is the one reported.
        QString uniqueId = stringOf(item, QStringLiteral("UniqueId"));
        // Separate statements keep this order; arguments of a single call could be evaluated in
        // any order.
        QString title = stringOf(item, QStringLiteral("Title"));
        QString imagePath = stringOf(item, QStringLiteral("ImagePath"));
        QString labelFileName = stringOf(item, QStringLiteral("LabelFileName"));
        QString altLabelFileName = stringOf(item, QStringLiteral("AltLabelFileName"));
        QString description = stringOf(item, QStringLiteral("Description"));
        group->Items().Add(std::make_shared<GalleryDataItem>(std::move(uniqueId), title, std::move(imagePath),
                                                             std::move(labelFileName), std::move(altLabelFileName),
                                                             std::move(description)));
    }
    return group;
}

// Goes on after a match and adds to the caller's counter, so one count can run over several lists.
// The last match stays in `found`, which means something only when the count ends at one. Entries
// must not be null.
template <typename Entry, typename Collection>
void countMatches(const Collection& entries, const QString& uniqueId, int& matches, std::shared_ptr<Entry>& found)
{
    for (const auto& entry : entries) {
        if (entry->UniqueId() == uniqueId) {
            found = entry;
            ++matches;
        }
    }
}

} // namespace

void GalleryCatalogueReader::Read(const QByteArray& text, GalleryGroupCollection& groups)
{
    // Checked before decoding, which makes further copies of the text. A text of exactly the
    // maximum size is still read.
    if (text.size() > MaximumSize)
        fail(QStringLiteral("catalogue is larger than %1 bytes").arg(MaximumSize));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(asUtf8(text), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("catalogue is not JSON: %1").arg(error.errorString()));
    if (!document.isObject())
        fail(QStringLiteral("catalogue is not a JSON object"));
    const QJsonArray array = arrayOf(document.object(), QStringLiteral("Groups"));
    // Everything that can fail earlier has passed by now, so a text that is too large, not JSON or
    // without the array leaves the previous groups in place.
    groups.Clear();
    for (const QJsonValue& element : array)
        groups.Add(readGroup(element));
}

std::shared_ptr<GalleryDataGroup> GalleryCatalogueReader::FindGroup(const GalleryGroupCollection& groups,
                                                                    const QString& uniqueId)
{
    int matches = 0;
    std::shared_ptr<GalleryDataGroup> found;
    countMatches(groups, uniqueId, matches, found);
    return matches == 1 ? found : nullptr;
}

std::shared_ptr<GalleryDataItem> GalleryCatalogueReader::FindItem(const GalleryGroupCollection& groups,
                                                                  const QString& uniqueId)
{
    int matches = 0;
    std::shared_ptr<GalleryDataItem> found;
    // The counter is not reset between groups: an identifier found once in each of two groups
    // counts two and gives null.
    for (const auto& group : groups)
        countMatches(group->Items(), uniqueId, matches, found);
    return matches == 1 ? found : nullptr;
}

} // namespace Rad::Iviru::XCanvas::Data
