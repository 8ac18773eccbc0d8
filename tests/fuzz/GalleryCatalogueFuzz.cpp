// The gallery catalogue reader over any bytes, and the lookups over whatever it read.

#include "fuzz/FuzzInput.h"
#include "gallery/GalleryCatalogueReader.h"

using namespace Rad::Iviru::XCanvas::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GalleryGroupCollection groups;
    // A refusal does not end the run: groups filled before the throw still go through the checks
    // and lookups below.
    try {
        GalleryCatalogueReader::Read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), groups);
    } catch (const GalleryCatalogueError&) {
    }
    for (const auto& group : groups) {
        // Checked first because the next lines dereference the group; a null one stops the run
        // with this message.
        Fuzzing::Require(group != nullptr, "every group read is there");
        GalleryCatalogueReader::FindGroup(groups, group->UniqueId());
        for (const auto& item : group->Items())
            GalleryCatalogueReader::FindItem(groups, item->UniqueId());
    }
    return 0;
}
