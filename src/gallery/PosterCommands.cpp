/*
 * Chooses a poster tile's menu entries from its title, which doubles as the download state, and
 * words the credit text.
 */
#include "gallery/PosterCommands.h"

namespace Rad::Iviru::XCanvas::Data::PosterCommands {

QStringList MenuItems(const QString& title, const QString& description)
{
    QStringList items;
    // A title such as "42%" matches neither branch and adds no download command.
    if (title == QLatin1String("--") || title == QLatin1String("Failed"))
        items << Download;
    else if (title == QLatin1String("100%"))
        items << ReDownload << ClearDownload;
    if (!description.isEmpty())
        items << About;
    return items;
}

QString CreditText(const QString& description)
{
    return QStringLiteral("Courtesy of the ") + description
           + QStringLiteral(". The image used in this poster is available in Public Domain.");
}

} // namespace Rad::Iviru::XCanvas::Data::PosterCommands
