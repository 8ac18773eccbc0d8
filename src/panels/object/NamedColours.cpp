/*
 * Builds the table of named colours once and looks colours up in it. The first call of All runs
 * makeColours, which turns the names into QColor values; later calls return the same vector, and
 * IndexOf scans it. The position in the table is the key that both functions share: a list filled
 * in the order of All can use the result of IndexOf as its row, so the entries must not be
 * filtered or sorted on one side alone.
 */
#include "panels/object/NamedColours.h"

namespace ApplicationSettings::NamedColours {

namespace {

// Resolves the names through Qt's own table of SVG colour names, so Transparent is the one entry
// whose value is written out here. The result has one entry per name in array order, even where
// two names give the same colour.
std::vector<NamedColour> makeColours()
{
    // The order here becomes the row order of the colour lists and also settles ties in IndexOf.
    // Aqua stands at index 2 and Cyan at 20, both 0xFF00FFFF; Fuchsia stands at 45 and Magenta at
    // 79, both 0xFFFF00FF. A new name must be one that QColor::fromString knows: an unknown one
    // gives an invalid colour, whose rgba() reads as opaque black, so placed after Black it would
    // take over Black's match.
    static const char* const names[] = {"AliceBlue",
                                        "AntiqueWhite",
                                        "Aqua",
                                        "Aquamarine",
                                        "Azure",
                                        "Beige",
                                        "Bisque",
                                        "Black",
                                        "BlanchedAlmond",
                                        "Blue",
                                        "BlueViolet",
                                        "Brown",
                                        "BurlyWood",
                                        "CadetBlue",
                                        "Chartreuse",
                                        "Chocolate",
                                        "Coral",
                                        "CornflowerBlue",
                                        "Cornsilk",
                                        "Crimson",
                                        "Cyan",
                                        "DarkBlue",
                                        "DarkCyan",
                                        "DarkGoldenrod",
                                        "DarkGray",
                                        "DarkGreen",
                                        "DarkKhaki",
                                        "DarkMagenta",
                                        "DarkOliveGreen",
                                        "DarkOrange",
                                        "DarkOrchid",
                                        "DarkRed",
                                        "DarkSalmon",
                                        "DarkSeaGreen",
                                        "DarkSlateBlue",
                                        "DarkSlateGray",
                                        "DarkTurquoise",
                                        "DarkViolet",
                                        "DeepPink",
                                        "DeepSkyBlue",
                                        "DimGray",
                                        "DodgerBlue",
                                        "Firebrick",
                                        "FloralWhite",
                                        "ForestGreen",
                                        "Fuchsia",
                                        "Gainsboro",
                                        "GhostWhite",
                                        "Gold",
                                        "Goldenrod",
                                        "Gray",
                                        "Green",
                                        "GreenYellow",
                                        "Honeydew",
                                        "HotPink",
                                        "IndianRed",
                                        "Indigo",
                                        "Ivory",
                                        "Khaki",
                                        "Lavender",
                                        "LavenderBlush",
                                        "LawnGreen",
                                        "LemonChiffon",
                                        "LightBlue",
                                        "LightCoral",
                                        "LightCyan",
                                        "LightGoldenrodYellow",
                                        "LightGray",
                                        "LightGreen",
                                        "LightPink",
                                        "LightSalmon",
                                        "LightSeaGreen",
                                        "LightSkyBlue",
                                        "LightSlateGray",
                                        "LightSteelBlue",
                                        "LightYellow",
                                        "Lime",
                                        "LimeGreen",
                                        "Linen",
                                        "Magenta",
                                        "Maroon",
                                        "MediumAquamarine",
                                        "MediumBlue",
                                        "MediumOrchid",
                                        "MediumPurple",
                                        "MediumSeaGreen",
                                        "MediumSlateBlue",
                                        "MediumSpringGreen",
                                        "MediumTurquoise",
                                        "MediumVioletRed",
                                        "MidnightBlue",
                                        "MintCream",
                                        "MistyRose",
                                        "Moccasin",
                                        "NavajoWhite",
                                        "Navy",
                                        "OldLace",
                                        "Olive",
                                        "OliveDrab",
                                        "Orange",
                                        "OrangeRed",
                                        "Orchid",
                                        "PaleGoldenrod",
                                        "PaleGreen",
                                        "PaleTurquoise",
                                        "PaleVioletRed",
                                        "PapayaWhip",
                                        "PeachPuff",
                                        "Peru",
                                        "Pink",
                                        "Plum",
                                        "PowderBlue",
                                        "Purple",
                                        "Red",
                                        "RosyBrown",
                                        "RoyalBlue",
                                        "SaddleBrown",
                                        "Salmon",
                                        "SandyBrown",
                                        "SeaGreen",
                                        "SeaShell",
                                        "Sienna",
                                        "Silver",
                                        "SkyBlue",
                                        "SlateBlue",
                                        "SlateGray",
                                        "Snow",
                                        "SpringGreen",
                                        "SteelBlue",
                                        "Tan",
                                        "Teal",
                                        "Thistle",
                                        "Tomato",
                                        "Transparent",
                                        "Turquoise",
                                        "Violet",
                                        "Wheat",
                                        "White",
                                        "WhiteSmoke",
                                        "Yellow",
                                        "YellowGreen"};
    std::vector<NamedColour> colours;
    for (const char* name : names) {
        // This text keeps its capitals for display, such as AliceBlue, while the lookup below gets
        // aliceblue. The comparison with Transparent is case-sensitive, so the spelling in the
        // array has to match it exactly.
        const QString text = QString::fromLatin1(name);
        // Transparent is white with no alpha here, where the SVG table has black.
        const QColor colour =
            text == QLatin1String("Transparent") ? QColor::fromRgba(0x00FFFFFF) : QColor::fromString(text.toLower());
        // Name and colour are stored together because the name cannot be recovered from the value
        // alone: 0xFF00FFFF fits two names.
        colours.push_back({text, colour});
    }
    return colours;
}

} // namespace

// Returns a reference to the one shared table. The vector is const and does not change after it is
// built, so references to its entries and indexes into it stay valid between calls.
const std::vector<NamedColour>& All()
{
    // A local static is built at the first call, and C++ runs that initialisation once even when
    // several threads arrive together. It also keeps the table independent of the order in which
    // globals of other source files are constructed.
    static const std::vector<NamedColour> colours = makeColours();
    return colours;
}

// Opaque red, 0xFFFF0000, finds Red, but the same red at half alpha gives -1. White with zero
// alpha finds Transparent at 133, while Qt::transparent, which is black with zero alpha, finds
// nothing. An invalid colour is not filtered out: it compares as opaque black and returns 7, the
// index of Black, so a caller that can hold one has to test isValid first.
int IndexOf(const QColor& colour)
{
    const auto& all = All();
    int found = -1;
    // The loop must not stop at the first match, since the last one wins: for 0xFF00FFFF found
    // becomes 2 at Aqua, then 20 at Cyan, and stays there. Comparing rgba() values instead of
    // QColor objects leaves out the colour model, so a pure red given as HSV still matches Red.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].colour.rgba() == colour.rgba())
            found = int(i);
    return found;
}

} // namespace ApplicationSettings::NamedColours
