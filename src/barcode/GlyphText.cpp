#include "GlyphText.h"

#include <QArrayData>

#include <algorithm>

namespace Net::Pellomar::Barcode {

void assignSharedTexts(QStringView glyphs, QStringView human, QString& glyphsOut, QString& humanOut)
{
    if (glyphs.isEmpty() || human.isEmpty()) {
        glyphsOut = glyphs.toString();
        humanOut = human.toString();
        return;
    }
    // [glyphs] 0 [human] 0: both strings keep the terminating null every QString's data has.
    const qsizetype total = glyphs.size() + human.size() + 2;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(total);
    Q_CHECK_PTR(data);
    char16_t* const second = std::copy_n(glyphs.utf16(), glyphs.size(), data);
    *second = 0;
    std::copy_n(human.utf16(), human.size(), second + 1)[0] = 0;
    // One reference for each string; the block is freed with the second one released. Nothing else sees the
    // block yet, so the count is set without an atomic operation.
    header->ref_.storeRelaxed(2);
    glyphsOut = QString(QStringPrivate(header, data, glyphs.size()));
    humanOut = QString(QStringPrivate(header, second + 1, human.size()));
}

} // namespace Net::Pellomar::Barcode
