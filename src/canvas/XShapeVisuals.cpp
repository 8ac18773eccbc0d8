// The Path of rectangles, ellipses and lines: geometry, stroke and dashes, solid, gradient or texture fill,
// fill opacity and rotation; and the reduced copy the printing page lays out.
#include "canvas/ShapeBrushes.h"
#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

namespace {

// Builds the part that DrawPath and ClonePath share. The geometry sits alone in a group, and
// Stretch::Fill fits it to the given width and height. The fill brush is new on each call, so a
// caller can change its opacity without touching another element.
std::shared_ptr<platform::ui::Path> basePath(XShape& shape, const QColor& strokeColor, double thickness, double width,
                                             double height, const QColor& fillColor)
{
    auto drawn = std::make_shared<platform::ui::Path>();
    auto group = std::make_shared<platform::ui::GeometryGroup>();
    group->Children.append(shape.GetGeometry());
    drawn->Stroke = std::make_shared<platform::ui::SolidColorBrush>(strokeColor);
    drawn->Stretch = platform::ui::Stretch::Fill;
    drawn->StrokeThickness = thickness;
    drawn->SetHeight(height);
    drawn->SetWidth(width);
    drawn->SetOpacity(1.0);
    drawn->Fill = std::make_shared<platform::ui::SolidColorBrush>(fillColor);
    drawn->Data = std::move(group);
    if (auto dashes = shape.CreateDashArray())
        drawn->StrokeDashArray = std::move(dashes);
    return drawn;
}

} // namespace

// Matches strokeStyle against the table by exact name. The lengths alternate between dash and gap,
// so "Long Short Dash" is 5 on, 1 off, 3 on, 1 off. An unlisted name gives nullopt, and basePath
// then leaves the dash array alone.
std::optional<QList<double>> XShape::CreateDashArray() const
{
    struct Pattern {
        QLatin1String name;
        QList<double> lengths;
    };
    static const Pattern patterns[] = {
        {QLatin1String("Dash"), {3, 1}},
        {QLatin1String("Dot"), {1, 1}},
        {QLatin1String("Dash Dot"), {3, 1, 1, 1}},
        {QLatin1String("Dash Dot Dot"), {3, 1, 1, 1, 1, 1}},
        {QLatin1String("Long Dash"), {5, 2}},
        {QLatin1String("Long Short Dash"), {5, 1, 3, 1}},
        {QLatin1String("Very Long Dash"), {10, 3}},
    };
    for (const Pattern& pattern : patterns) {
        if (strokeStyle == pattern.name)
            return pattern.lengths;
    }
    return std::nullopt;
}

std::shared_ptr<platform::ui::Path> XShape::DrawPath()
{
    auto shape = basePath(*this, strokeColor, StrokeThickness, width, height, fillColor);
    // The member and the local name one object, so the fill and rotation set below also show
    // through path.
    path = shape;

    std::shared_ptr<platform::ui::Brush> fill = shape->Fill;
    if (fillStyle == QLatin1String("Gradient")) {
        fill = MakeGradientBrush(gradientDirection, startColor, endColor, GradientRatio);
    } else if (fillStyle == QLatin1String("Image") && fontTexturePaint && fontTexturePaint->GetBitmapImage()) {
        const std::shared_ptr<QImage>& texture = fontTexturePaint->GetBitmapImage();
        // A picture that did not decode cannot paint; the fill falls back to the font colour.
        if (texture->isNull())
            fill = std::make_shared<platform::ui::SolidColorBrush>(FontColor);
        else
            fill = std::make_shared<platform::ui::ImageBrush>(texture);
    }
    // The opacity goes on the brush and not on the element, so the outline does not fade with the
    // interior.
    fill->Opacity = FillOpacity;
    shape->Fill = std::move(fill);

    // The pivot is the centre of the box: a 200 by 100 box turns about (100, 50).
    if (rotated)
        shape->SetRenderTransform(platform::ui::RotateTransform{rotatedAngle, width / 2, height / 2});
    return shape;
}

// Paints the solid fillColor whatever fillStyle says and applies no rotation. FillOpacity goes on
// the whole element here, so the outline fades too, unlike in DrawPath. The member path is left
// untouched.
std::shared_ptr<platform::ui::Path> XShape::ClonePath()
{
    auto copy = basePath(*this, strokeColor, StrokeThickness, width, height, fillColor);
    copy->SetOpacity(FillOpacity);
    return copy;
}

} // namespace Rad::Iviru::XCanvas
