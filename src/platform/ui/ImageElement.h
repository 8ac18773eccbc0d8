#pragma once
// A visual element that shows a picture in a box of its own size, fitted by its stretch mode.

#include "platform/ui/Picture.h"
#include "platform/ui/UIElement.h"

#include <QImage>

#include <memory>

class QPainter;

namespace platform::ui {

// How a picture fills the element's box.
enum class Stretch {
    None, // natural size, centred
    Fill, // stretched to the box, aspect ratio ignored
    Uniform, // as large as fits, aspect ratio kept, centred
    UniformToFill, // covers the box, aspect ratio kept, centred and cut off
};

class ImageElement : public UIElement {
public:
    // No explicit size (NaN, like an element sized by its content), Uniform, no picture.
    ImageElement() = default;

    platform::ui::Stretch Stretch() const { return m_stretch; }
    void SetStretch(platform::ui::Stretch value) { m_stretch = value; }

    const std::shared_ptr<const QImage>& Source() const { return m_source; }
    void SetSource(std::shared_ptr<const QImage> value) { m_source = std::move(value); }

    // A picture decoded at the size it is drawn at (see Picture); it takes the place of a Source.
    const std::shared_ptr<const Picture>& ShownPicture() const { return m_picture; }
    void SetPicture(std::shared_ptr<const Picture> value) { m_picture = std::move(value); }

    // Shows the picture stretched to fill a box of the given size.
    void ShowFilled(std::shared_ptr<const QImage> source, double width, double height)
    {
        SetWidth(width);
        SetHeight(height);
        SetStretch(platform::ui::Stretch::Fill);
        SetSource(std::move(source));
        m_picture.reset();
    }
    void ShowFilled(std::shared_ptr<const Picture> picture, double width, double height)
    {
        ShowFilled(std::shared_ptr<const QImage>(), width, height);
        m_picture = std::move(picture);
    }

    // Draws the picture into the box (0, 0, Width, Height) of the painter's coordinates. Draws nothing without
    // a picture, or while the box has no finite positive size. A Picture is drawn from a copy of at least the
    // size it takes on the device.
    void paint(QPainter& painter) const;
    using UIElement::paint;

protected:
    void Render(QPainter& painter) const override { paint(painter); }

private:
    platform::ui::Stretch m_stretch = platform::ui::Stretch::Uniform;
    std::shared_ptr<const QImage> m_source;
    std::shared_ptr<const Picture> m_picture;
};

} // namespace platform::ui
