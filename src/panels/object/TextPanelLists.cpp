/*
 * Builds the entries of the font and size lists and finds the entry for a given size. Imported
 * fonts pass through the same display-name function for the list and for the width template, so
 * the template fits the text really shown; null fonts are skipped in both.
 */
#include "panels/object/TextPanelLists.h"

#include "app/state/PosterFontsVO.h"
#include "app/state/XSingleton.h"

#include <algorithm>

namespace ApplicationSettings::TextPanelLists {

using Rad::Iviru::Value::FontVO;

namespace {

QStringList sizes(int first, int last)
{
    // Both ends are included, so sizes(6, 384) gives 379 entries and the entry at index i is size
    // i + 6.
    QStringList names;
    for (int size = first; size <= last; ++size)
        names.append(QString::number(size));
    return names;
}

} // namespace

QStringList FontFamilies(bool scrapbook, bool poster, const QList<std::shared_ptr<FontVO>>& imported)
{
    QStringList names{"Arial",   "Arial Black",         "Arial Narrow",    "Comic Sans MS", "Courier New",
                      "Georgia", "Lucida Sans Unicode", "Times New Roman", "Trebuchet MS",  "Verdana"};
    if (scrapbook || poster)
        names.append(Rad::Iviru::Value::PosterFontsVO::POSTERFONTS());
    for (const auto& font : imported)
        if (font)
            names.append(Rad::Iviru::Util::XSingleton::ImportedFontDisplayName(*font));
    return names;
}

QString FontTemplate(const QList<std::shared_ptr<FontVO>>& imported)
{
    qsizetype longest = 0;
    for (const auto& font : imported)
        if (font)
            longest = std::max(longest, Rad::Iviru::Util::XSingleton::ImportedFontDisplayName(*font).size());
    if (longest <= 20)
        return QStringLiteral("DefaultFontTemplate");
    // The first width that fits wins: 21 characters give "ImportFontTemplate30", 38 give
    // "ImportFontTemplate40", and anything above 60 falls through to the widest.
    for (int width : {30, 40, 50, 60})
        if (longest <= width)
            return QStringLiteral("ImportFontTemplate") + QString::number(width);
    return QStringLiteral("ImportFontTemplate70");
}

QStringList FontSizes()
{
    return sizes(6, 384);
}

QStringList SymbolSizes()
{
    return sizes(5, 800);
}

int SizeIndex(const QStringList& sizes, double size)
{
    // In the font sizes 12 is found at index 6, while 12.5 has no entry and gives -1.
    for (qsizetype i = 0; i < sizes.size(); ++i)
        if (sizes[i].toDouble() == size)
            return int(i);
    return -1;
}

} // namespace ApplicationSettings::TextPanelLists
