#pragma once
// Makes the packaged barcode fonts available to text drawing under both of their names.

#include <QStringList>

namespace Rad::Iviru::Util {

// Registers every font file of `folder` (normally the assets' "Fonts" folder) with the application's font
// database, and lets each barcode family be named by its short name too ("Pello128_S3" draws with
// "Pellomar128_S3"). Returns the registered family names. A file that is not a usable font is skipped.
QStringList RegisterPackagedBarcodeFonts(const QString& folder);

// The assets' "Fonts" folder.
QString PackagedFontsFolder();

} // namespace Rad::Iviru::Util
