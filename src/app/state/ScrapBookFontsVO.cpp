/*
 * Serves the packaged ornament fonts from one constant table that pairs each file name with its
 * family. Both lists and both lookups go through a single PackagedFontTable built from it on first
 * use, so a font is added or removed by editing one row.
 */
#include "app/state/ScrapBookFontsVO.h"

#include "app/state/PackagedFontTable.h"

namespace Rad::Iviru::Value {

namespace {

constexpr FontTableRow rows[] = {
    {u"FeFlow1.otf", u"IM FELL FLOWERS 1"},    {u"FeFlow2.otf", u"IM FELL FLOWERS 2"},
    {u"Laurel wreath.ttf", u"Laurus Nobilis"}, {u"FivefoldOrnamentsEtc.ttf", u"FivefoldOrnamentsEtc"},
    {u"90stars.ttf", u"90 Stars BRK"},         {u"fauxsnow.ttf", u"Faux Snow BRK"},
    {u"symmetry.ttf", u"Symmetry BRK"},
};

const PackagedFontTable& table()
{
    static const PackagedFontTable instance(rows);
    return instance;
}

} // namespace

const QStringList& ScrapBookFontsVO::SCRAPBOOKFONTS()
{
    return table().files;
}

const QStringList& ScrapBookFontsVO::SCRAPBOOKFONTSSHORTNAME()
{
    return table().families;
}

bool ScrapBookFontsVO::IsScrapBookFont(const QString& name)
{
    // Exact comparison with the extension included: "90stars.ttf" matches, "90stars" does not.
    return table().files.contains(name);
}

QString ScrapBookFontsVO::GetShortName(const QString& fileName)
{
    return table().familyOf(fileName);
}

} // namespace Rad::Iviru::Value
