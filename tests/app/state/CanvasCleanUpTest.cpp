/*
 * Checks that cleaning up the canvas closes the file stream and drops the bitmap of each
 * background, while the background objects themselves stay in place. A helper builds a background
 * that holds both resources, and the test runs the clean-up with neither, both and just one of
 * them set.
 */
#include "app/state/XCanvasSingleton.h"
#include "canvas/XBackground.h"

#include <gtest/gtest.h>

#include <QBuffer>

using Rad::Iviru::XCanvas::XBackground;
using Rad::Iviru::XCanvas::XCanvasSingleton;

namespace {

std::shared_ptr<XBackground> backgroundWithPicture()
{
    auto background = std::make_shared<XBackground>();
    auto stream = std::make_shared<QBuffer>();
    // Opened here so that finding the stream closed after the clean-up proves something; a buffer
    // that was never opened would pass as well.
    stream->open(QIODevice::ReadOnly);
    background->fileStream = stream;
    background->SetBitmapImage(std::make_shared<QImage>(4, 4, QImage::Format_ARGB32));
    return background;
}

} // namespace

TEST(XCanvasSingletonTest, CleanUpReleasesBothBackgrounds)
{
    XCanvasSingleton canvas;
    canvas.CleanUpResources(); // neither background: nothing to do

    canvas.LabelBackground = backgroundWithPicture();
    canvas.InterimBackground = backgroundWithPicture();
    // Own references, taken first: the clean-up empties fileStream, and without them there would
    // be no stream left to ask whether it was closed.
    const auto labelStream = canvas.LabelBackground->fileStream;
    const auto interimStream = canvas.InterimBackground->fileStream;
    canvas.CleanUpResources();

    for (const auto& [background, stream] :
         {std::pair{canvas.LabelBackground, labelStream}, std::pair{canvas.InterimBackground, interimStream}}) {
        ASSERT_TRUE(background); // the records stay; only their pictures go
        EXPECT_FALSE(background->fileStream);
        EXPECT_FALSE(background->GetBitmapImage());
        EXPECT_FALSE(stream->isOpen());
    }

    // Only the page background.
    canvas.InterimBackground.reset();
    canvas.LabelBackground = backgroundWithPicture();
    canvas.CleanUpResources();
    EXPECT_FALSE(canvas.LabelBackground->fileStream);
}
