#pragma once
// What the context menu of a poster tile offers, by the tile's download state and its credit, and the texts of
// its commands.

#include <QString>
#include <QStringList>

namespace Rad::Iviru::XCanvas::Data::PosterCommands {

inline const QString Download = QStringLiteral("Download");
inline const QString ReDownload = QStringLiteral("Re-Download");
inline const QString ClearDownload = QStringLiteral("Clear Download");
inline const QString About = QStringLiteral("About");

// The items, in menu order: "Download" for a poster not stored ("--") or failed, "Re-Download" and
// "Clear Download" for a stored one ("100%"), none while a download runs or pauses; then "About" when the
// tile has a credit.
QStringList MenuItems(const QString& title, const QString& description);

// The credit dialog's content and title.
QString CreditText(const QString& description);
inline const QString CreditTitle = QStringLiteral("Credit");

} // namespace Rad::Iviru::XCanvas::Data::PosterCommands
