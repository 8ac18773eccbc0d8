// The session-state reader over any bytes; a dictionary it reads is written, read and written again unchanged.

#include "app/pagesupport/SessionStateSerializer.h"
#include "fuzz/FuzzInput.h"

#include <QPointF>

using namespace Net::Brisvane::Common;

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
    // Compared in written form: values such as a point holding NaN are never equal to themselves.
    const QByteArray written = SessionStateSerializer::Write(read, known);
    const QByteArray again = SessionStateSerializer::Write(SessionStateSerializer::Read(written, known), known);
    Fuzzing::Require(again == written, "the session reads back the same");
    return 0;
}
