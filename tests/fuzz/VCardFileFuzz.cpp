// The vCard reader over any bytes: it ends with contacts or a message, within its limits, and reads the same
// bytes the same way twice; every property line it can split parses on its own.

#include "fuzz/FuzzInput.h"
#include "platform/VCardReader.h"

using platform::VCardReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const VCardReader::Result first = VCardReader::Read(bytes);
    Fuzzing::Require(first.error.isEmpty() != first.contacts.isEmpty(), "either contacts or a message");
    Fuzzing::Require(first.contacts.size() <= VCardReader::MaxContacts, "the contact count stays bounded");
    const VCardReader::Result again = VCardReader::Read(bytes);
    Fuzzing::Require(again.error == first.error && again.contacts.size() == first.contacts.size(),
                     "the same bytes read the same way");
    for (const QByteArray& line : bytes.split('\n'))
        if (line.size() <= VCardReader::MaxLineBytes)
            (void)VCardReader::ParseLine(line);
    return 0;
}
