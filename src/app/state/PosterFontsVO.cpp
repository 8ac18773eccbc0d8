/*
 * Answers lookups on the packaged poster fonts from one constant table of file names and family
 * names. The rows are copied into a PackagedFontTable on first use, and the public functions read
 * that single instance. The two lists are handed out by reference and share their positions, so an
 * index found in one is valid in the other.
 */
#include "app/state/PosterFontsVO.h"

#include "app/state/PackagedFontTable.h"

namespace Rad::Iviru::Value {

namespace {

// Several files may share a family, as the six Alegreya rows do, so a family name does not
// identify a file. The family cannot be derived from the file name either: "OldStandard-Bold"
// belongs to "Old Standard TT", and "Lato-Hairline" to "Lato Hairline", not to "Lato". The order
// of the rows becomes the order of both public lists.
constexpr FontTableRow rows[] = {
    {u"AbrilFatface-Regular", u"Abril Fatface"},
    {u"AguafinaScript-Regular", u"Aguafina Script"},
    {u"Alegreya-Black", u"Alegreya"},
    {u"Alegreya-BlackItalic", u"Alegreya"},
    {u"Alegreya-Bold", u"Alegreya"},
    {u"Alegreya-BoldItalic", u"Alegreya"},
    {u"Alegreya-Italic", u"Alegreya"},
    {u"Alegreya-Regular", u"Alegreya"},
    {u"Arvo-Regular", u"Arvo"},
    {u"Arvo-Bold", u"Arvo"},
    {u"Arvo-Italic", u"Arvo"},
    {u"Arvo-BoldItalic", u"Arvo"},
    {u"BerkshireSwash-Regular", u"Berkshire Swash"},
    {u"Chango-Regular", u"Chango"},
    {u"CodaCaption-Heavy", u"Coda Caption"},
    {u"ContrailOne-Regular", u"Contrail One"},
    {u"Cookie-Regular", u"Cookie"},
    {u"Creepster-Regular", u"Creepster"},
    {u"Damion-Regular", u"Damion"},
    {u"EuphoriaScript-Regular", u"Euphoria Script"},
    {u"FrederickatheGreat-Regular", u"Fredericka the Great"},
    {u"HennyPenny-Regular", u"Henny Penny"},
    {u"Inconsolata-Regular", u"Inconsolata"},
    {u"Inconsolata-Bold", u"Inconsolata"},
    {u"JosefinSlab-Regular", u"Josefin Slab"},
    {u"JosefinSlab-Bold", u"Josefin Slab"},
    {u"JosefinSlab-BoldItalic", u"Josefin Slab"},
    {u"JosefinSlab-Italic", u"Josefin Slab"},
    {u"JosefinSlab-Light", u"Josefin Slab"},
    {u"JosefinSlab-LightItalic", u"Josefin Slab"},
    {u"JosefinSlab-SemiBold", u"Josefin Slab"},
    {u"JosefinSlab-SemiBoldItalic", u"Josefin Slab"},
    {u"JosefinSlab-Thin", u"Josefin Slab"},
    {u"JosefinSlab-ThinItalic", u"Josefin Slab"},
    {u"Lato-Bold", u"Lato"},
    {u"Lato-BoldItalic", u"Lato"},
    {u"Lato-Hairline", u"Lato Hairline"},
    {u"Lato-HairlineItalic", u"Lato Hairline"},
    {u"Lato-Italic", u"Lato"},
    {u"Lato-Regular", u"Lato"},
    {u"Lemon-Regular", u"Lemon"},
    {u"MacondoSwashCaps-Regular", u"Macondo Swash Caps"},
    {u"MysteryQuest-Regular", u"Mystery Quest"},
    {u"Nosifer-Regular", u"Nosifer"},
    {u"OldStandard-Regular", u"Old Standard TT"},
    {u"OldStandard-Italic", u"Old Standard TT"},
    {u"OldStandard-Bold", u"Old Standard TT"},
    {u"OpenSans-Bold", u"Open Sans"},
    {u"OpenSans-BoldItalic", u"Open Sans"},
    {u"OpenSans-Italic", u"Open Sans"},
    {u"OpenSans-Regular", u"Open Sans"},
    {u"PetitFormalScript-Regular", u"Petit Formal Script"},
    {u"PinyonScript-Regular", u"Pinyon Script"},
    {u"PirataOne-Regular", u"Pirata One"},
    {u"PT_Sans-Web-Bold", u"PT Sans"},
    {u"PT_Sans-Web-BoldItalic", u"PT Sans"},
    {u"PT_Sans-Web-Italic", u"PT Sans"},
    {u"PT_Sans-Web-Regular", u"PT Sans"},
    {u"SourceSansPro-Bold", u"Source Sans Pro"},
    {u"SourceSansPro-BoldItalic", u"Source Sans Pro"},
    {u"SourceSansPro-Italic", u"Source Sans Pro"},
    {u"SourceSansPro-Regular", u"Source Sans Pro"},
    {u"Redressed", u"Redressed"},
    {u"Roboto-Bold", u"Roboto"},
    {u"Roboto-BoldItalic", u"Roboto"},
    {u"Roboto-Italic", u"Roboto"},
    {u"Roboto-Regular", u"Roboto"},
    {u"RougeScript-Regular", u"Rouge Script"},
    {u"RussoOne-Regular", u"Russo One"},
    {u"Sancreek-Regular", u"Sancreek"},
    {u"UnicaOne-Regular", u"Unica One"},
    {u"UnifrakturMaguntia-Book", u"UnifrakturMaguntia"},
};

const PackagedFontTable& table()
{
    // A function-local static is built once, on the first call, even when threads race for it. It
    // lives until the program ends, which keeps the references returned below valid.
    static const PackagedFontTable instance(rows);
    return instance;
}

} // namespace

const QStringList& PosterFontsVO::POSTERFONTS()
{
    return table().files;
}

const QStringList& PosterFontsVO::POSTERFONTSSHORTNAME()
{
    return table().families;
}

bool PosterFontsVO::IsPosterFont(const QString& name)
{
    // Matches whole file names, case-sensitively, and not families: "Lato-Bold" is found, "Lato"
    // is not.
    return table().files.contains(name);
}

QString PosterFontsVO::GetShortName(const QString& fileName)
{
    // "Arvo-Bold" gives "Arvo", while "Arvo-Bold.ttf" gives the empty string because the table
    // holds no extensions.
    return table().familyOf(fileName);
}

} // namespace Rad::Iviru::Value
