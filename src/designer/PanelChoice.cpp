/*
 * Decides which property panel a selection of shapes gets and how wide a docked panel is, without
 * touching widgets or shared state. ForSelection tests runtime types through the small predicates
 * above it, first for a single shape and then, with the help of All, for several shapes of one
 * family. Whatever fits no family ends at the common panel, so a new shape class gets a panel even
 * before a rule exists for it. The width functions depend only on the numbers passed in.
 */
#include "designer/PanelChoice.h"

#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

namespace Rad::Iviru::XCanvas {

QString PanelKindName(PanelKind kind)
{
    switch (kind) {
    case PanelKind::PropertiesFlyout: return QStringLiteral("PropertiesFlyout");
    case PanelKind::TextPropertiesFlyout: return QStringLiteral("TextPropertiesFlyout");
    case PanelKind::ShapePropertiesFlyout: return QStringLiteral("ShapePropertiesFlyout");
    case PanelKind::ImagePropertiesFlyout: return QStringLiteral("ImagePropertiesFlyout");
    case PanelKind::ClipArtPropertiesFlyout: return QStringLiteral("ClipArtPropertiesFlyout");
    case PanelKind::RivozadEdapertiesFlyout: return QStringLiteral("RivozadEdapertiesFlyout");
    case PanelKind::CommonPropertiesFlyout: return QStringLiteral("CommonPropertiesFlyout");
    case PanelKind::GridPropertiesFlyout: return QStringLiteral("GridPropertiesFlyout");
    case PanelKind::SelectTemplateFlyout: return QStringLiteral("SelectTemplateFlyout");
    case PanelKind::FieldsPropertiesFlyout: return QStringLiteral("FieldsPropertiesFlyout");
    case PanelKind::RecordsPropertiesFlyout: return QStringLiteral("RecordsPropertiesFlyout");
    case PanelKind::CameraFlyout: return QStringLiteral("CameraFlyout");
    case PanelKind::CustomizeFlyout: return QStringLiteral("CustomizeFlyout");
    case PanelKind::AlignFlyout: return QStringLiteral("AlignFlyout");
    }
    // A value outside the listed enumerators ends here and yields a null string.
    return {};
}

namespace PanelChoice {

namespace {

bool IsText(const XShape& s)
{
    return dynamic_cast<const XText*>(&s) != nullptr;
}
bool IsPlainShape(const XShape& s)
{
    return dynamic_cast<const XRectangle*>(&s) || dynamic_cast<const XLine*>(&s) || dynamic_cast<const XEllipse*>(&s);
}
const XImage* AsPicture(const XShape& s)
{
    return dynamic_cast<const XImage*>(&s);
}
bool IsBarcode(const XShape& s)
{
    return dynamic_cast<const XBarcode*>(&s) != nullptr;
}

// The comparison is exact and case-sensitive: "File" gives the picture panel, while another value,
// an empty one included, gives the clip-art panel.
PanelKind PictureKind(const XImage& picture)
{
    return picture.ImageType == u"File" ? PanelKind::ImagePropertiesFlyout : PanelKind::ClipArtPropertiesFlyout;
}

// True for an empty list, so callers rule that out first. Each pointer is dereferenced unchecked,
// so the selection must hold no null entries.
template <typename Pred> bool All(const QList<std::shared_ptr<XShape>>& selection, Pred pred)
{
    for (const std::shared_ptr<XShape>& shape : selection)
        if (!pred(*shape))
            return false;
    return true;
}

} // namespace

PanelKind ForSelection(const QList<std::shared_ptr<XShape>>& selection, bool clipArtInsertion)
{
    // Tested before the selection, so a request for clip art wins even when, say, a text is
    // selected.
    if (clipArtInsertion)
        return PanelKind::ClipArtPropertiesFlyout;
    if (selection.isEmpty())
        return PanelKind::PropertiesFlyout;
    const XShape& first = *selection.first();
    if (selection.size() == 1) {
        if (IsText(first))
            return PanelKind::TextPropertiesFlyout;
        if (IsPlainShape(first))
            return PanelKind::ShapePropertiesFlyout;
        if (const XImage* picture = AsPicture(first))
            return PictureKind(*picture);
        if (IsBarcode(first))
            return PanelKind::RivozadEdapertiesFlyout;
        return PanelKind::CommonPropertiesFlyout;
    }
    // The symbol test applies only to several objects. One symbol text alone has already received
    // the text panel above, but two texts of which one is a symbol fall through to the common
    // panel.
    if (IsText(first) && All(selection, [](const XShape& s) { return IsText(s) && !s.isSymbolText; }))
        return PanelKind::TextPropertiesFlyout;
    if (IsPlainShape(first) && All(selection, IsPlainShape))
        return PanelKind::ShapePropertiesFlyout;
    if (const XImage* picture = AsPicture(first)) {
        // The picture kinds must match as strings, not just lead to the same panel: two pictures
        // with different kinds get the common panel even if each alone would get the clip-art
        // panel.
        const QString kind = picture->ImageType;
        if (All(selection, [&](const XShape& s) { return AsPicture(s) && AsPicture(s)->ImageType == kind; }))
            return PictureKind(*picture);
    }
    if (IsBarcode(first) && All(selection, IsBarcode))
        return PanelKind::RivozadEdapertiesFlyout;
    return PanelKind::CommonPropertiesFlyout;
}

double FlyoutWidth(int windowWidth, bool phone)
{
    // The phone flag plays no part from here up: 1024 gives 646 either way, 1023 gives the records
    // width.
    if (windowWidth >= 1024)
        return 646;
    return RecordsWidth(windowWidth, phone);
}

double RecordsWidth(int windowWidth, bool phone)
{
    // On a phone 360 gives 320 and 361 gives 368; without the phone flag the result is 368 at
    // either width.
    return phone && windowWidth <= 360 ? 320 : 368;
}

} // namespace PanelChoice
} // namespace Rad::Iviru::XCanvas
