// The session-state reader over any bytes; a dictionary it reads is written and read back unchanged.

#include "app/pagesupport/SessionStateSerializer.h"
#include "fuzz/FuzzInput.h"

#include <QPointF>

#include <cmath>

using namespace Net::Brisvane::Common;

namespace {

bool same(const ObjectDictionary& a, const ObjectDictionary& b);

bool same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<ObjectDictionary>())
        return same(ToObjectDictionary(a), ToObjectDictionary(b));
    if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    return a == b;
}

bool same(const ObjectDictionary& a, const ObjectDictionary& b)
{
    if (!a || !b)
        return !a && !b;
    if (a->keys() != b->keys())
        return false;
    for (auto it = a->cbegin(); it != a->cend(); ++it) {
        if (!same(it.value(), b->value(it.key())))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QMetaType> known{QMetaType::fromType<QPointF>(), QMetaType::fromType<QStringList>()};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ObjectDictionary read;
    try {
        read = SessionStateSerializer::Read(bytes, known);
    } catch (const SessionStateError&) {
        return 0;
    }
    const QByteArray written = SessionStateSerializer::Write(read, known);
    Fuzzing::Require(same(SessionStateSerializer::Read(written, known), read), "the session reads back the same");
    return 0;
}
