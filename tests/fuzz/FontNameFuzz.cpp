// The font name reader over any file: it answers with a name or the empty text, reading nothing past the file.

#include "app/state/RawTypeFontName.h"
#include "fuzz/FuzzInput.h"

using Rad::Iviru::Util::RawTypeFontName;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::StorageFile file(Fuzzing::AsFile(data, size, QStringLiteral(".ttf")));
    for (const QString& type : {QStringLiteral("TrueType"), QStringLiteral("OpenType")}) {
        const QString name = RawTypeFontName::GetFontName(file, type);
        Fuzzing::Require(!name.isNull(), "the name is never null");
        RawTypeFontName::GetRawFontName(file, type, QStringLiteral("FontFamily"));
    }
    return 0;
}
