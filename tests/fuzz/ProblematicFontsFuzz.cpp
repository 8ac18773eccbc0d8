// The problematic-fonts list reader over any text; what it reads, written again, reads back the same.

#include "app/state/ObjectSerializer.h"
#include "fuzz/FuzzInput.h"

#include <QStringDecoder>

using namespace Rad::Iviru::Util;
namespace Value = Rad::Iviru::Value;

namespace {

bool same(const FontVOCollection& a, const FontVOCollection& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Value::FontVO& x = *a[i];
        const Value::FontVO& y = *b[i];
        for (auto field : {&Value::FontVO::Name, &Value::FontVO::ActualName, &Value::FontVO::Description,
                           &Value::FontVO::FileType}) {
            if (x.*field != y.*field || (x.*field).isNull() != (y.*field).isNull())
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(QByteArrayView(data, qsizetype(size)));
    if (decoder.hasError())
        return 0;
    FontVOCollection entries;
    try {
        entries = ObjectSerializer<FontVOCollection>::FromXml(text);
    } catch (const SerializationError&) {
        return 0;
    }
    // Everything read came out of XML, so XML can carry it again.
    const QString written = ObjectSerializer<FontVOCollection>::ToXml(entries);
    Fuzzing::Require(same(ObjectSerializer<FontVOCollection>::FromXml(written), entries),
                     "the list reads back the same");
    return 0;
}
