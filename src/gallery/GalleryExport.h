#pragma once
// Export of the packaged gallery pictures into a folder the user picks, and the gallery synchronisation pair
// (which has nothing to exchange yet and completes at once).
//
// The poster flow copies the files directly in "Assets/Images" of the package, but never "IMG_0834.JPG"
// (compared with case), into a new "PosterImages" folder. The scrapbook flow copies the files directly in
// "Assets/sbImages", then every file at any depth below "sbClipArt" as one list sorted by file name, all flat
// into a new "ScrapbookImages" folder. Both stop at the first copy that fails, a name already in the new folder
// among them, and keep the copies made before it.

#include "app/state/Markers.h"

#include <QString>

#include <functional>

namespace Rad::Iviru::XCanvas::Data::GalleryExport {

enum class Flow { Poster, Scrapbook };

inline const QString PickedFolderToken = QStringLiteral("PickedFolderToken");
inline const QString ExcludedPosterPicture = QStringLiteral("IMG_0834.JPG");
QString TargetFolderName(Flow flow);

// Copies the flow's pictures from the package folder `assets` into a new, uniquely named folder in `picked` and
// returns that folder. Throws std::runtime_error at the first failure; what was made before it stays.
QString CopyPackagedPictures(Flow flow, const QString& assets, const QString& picked);

inline const QString SuccessTitle = QStringLiteral("Success");
inline const QString ErrorTitle = QStringLiteral("Error");
inline const QString ErrorText = QStringLiteral("An unknown error has occured during Export.");
// "Export completed successfully in <folder> folder.", naming the picked folder itself.
QString SuccessText(const QString& picked);

// The export command of a gallery page: asks for a folder (starting in the one picked last), remembers it,
// covers the page with `turnOnOffCoverUpPage` while it copies and reports the outcome in a dialog. A cancelled
// pick does nothing at all.
void ProcessExport(Flow flow, const std::function<void(bool)>& turnOnOffCoverUpPage);

// Incoming galleries of the synchronisation pair: nothing to exchange yet, so it completes at once with a new
// success.
Value::XSuccess ProcessIncomingGalleries();

} // namespace Rad::Iviru::XCanvas::Data::GalleryExport
