/*
 * Checks how XText turns its fields into an element tree: which font it picks, how it fits the
 * size to the box, how it places, fills and rotates the text, and how print copies differ from the
 * designer's element. The usual path is that textBox makes an object, a test sets fields on it,
 * GetNewElement builds a tree and layersOf takes that tree apart for the checks; some tests also
 * draw the tree and look at the inked pixels. GetElement hands back a cached element, so a test
 * that has changed a field asks for a new one. The XSingleton instance, the current TextMeasurer
 * and the TAGWRIGHT_ASSETS_DIR variable outlive a single test, so code here that changes one of
 * them resets it before the test ends.
 */
#include "canvas/XText.h"
#include "app/state/FontVO.h"
#include "app/state/XSingleton.h"
#include "platform/ui/RenderTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace Rad::Iviru::XCanvas;
using namespace platform::ui;
using Rad::Iviru::Util::XSingleton;

namespace {

// The three layers of a text element: the box, the alignment border, the text block.
struct Layers {
    std::shared_ptr<Border> outer;
    std::shared_ptr<Border> inner;
    std::shared_ptr<TextBlock> block;
};

// Walks down from the outside and stops at the first layer that is missing or of another type,
// leaving the rest null. A non-null block therefore proves that outer and inner are set too, which
// is why one ASSERT on block is enough.
Layers layersOf(const std::shared_ptr<UIElement>& element)
{
    Layers layers;
    layers.outer = std::dynamic_pointer_cast<Border>(element);
    if (layers.outer)
        layers.inner = std::dynamic_pointer_cast<Border>(layers.outer->Child());
    if (layers.inner)
        layers.block = std::dynamic_pointer_cast<TextBlock>(layers.inner->Child());
    return layers;
}

// The template parameter hides the base class of the same name, so the argument type is written in
// full. The target type can't be deduced from it and must be given by the caller; that also lets
// brush properties convert implicitly. The result is null when the brush is of another kind, so a
// test can use it as a type check.
template <typename Brush> std::shared_ptr<Brush> as(const std::shared_ptr<platform::ui::Brush>& brush)
{
    return std::dynamic_pointer_cast<Brush>(brush);
}

// Sets the size only; text, font, colours and alignment keep the defaults that the first test pins
// down.
std::shared_ptr<XText> textBox(double width, double height)
{
    auto text = std::make_shared<XText>();
    text->width = width;
    text->height = height;
    return text;
}

// Every text measures as given at any size; lets the fitting arithmetic be checked exactly.
class FixedMeasurer : public TextMeasurer {
public:
    explicit FixedMeasurer(QSizeF size) : m_size(size) {}
    QSizeF MeasureText(const TextBlock& block, double) const override
    {
        // Records the size the block carries when it is measured, so a test can tell at which
        // trial size the fitting was done.
        lastSize = block.FontSize;
        return m_size;
    }
    // Mutable because MeasureText is const in the interface; 0 means that nothing has been
    // measured yet.
    mutable double lastSize = 0;

private:
    QSizeF m_size;
};

// Installs a fixed measurer for the lifetime of a local variable. The current measurer is global,
// so the destructor must clear it, even when a failed ASSERT leaves the test early; otherwise
// later tests would fit their text to the fixed numbers. Keep the object named, since a temporary
// would be gone before the text is built.
struct MeasurerScope {
    explicit MeasurerScope(QSizeF size) : measurer(std::make_shared<FixedMeasurer>(size))
    {
        TextMeasurer::SetCurrent(measurer);
    }
    ~MeasurerScope() { TextMeasurer::SetCurrent(nullptr); }
    std::shared_ptr<FixedMeasurer> measurer;
};

} // namespace

TEST(XTextTest, NewTextIsBlackArialCentredInATransparentBox)
{
    const auto text = textBox(200, 50);
    const Layers layers = layersOf(text->GetElement());
    ASSERT_TRUE(layers.block);
    EXPECT_EQ(layers.outer->Width(), 200);
    EXPECT_EQ(layers.outer->Height(), 50);
    EXPECT_EQ(layers.outer->BorderThickness.Get(), Thickness(0));
    EXPECT_EQ(as<SolidColorBrush>(layers.outer->Background)->Color.alpha(), 0);
    EXPECT_EQ(layers.block->Text.Get(), QStringLiteral("Text"));
    EXPECT_EQ(layers.block->FontFamily.Get(), QStringLiteral("Arial"));
    EXPECT_EQ(layers.block->FontSize, 24);
    EXPECT_EQ(as<SolidColorBrush>(layers.block->Foreground)->Color, QColor(Qt::black));
    EXPECT_EQ(layers.inner->HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(layers.inner->VerticalAlignment(), VerticalAlignment::Center);
    EXPECT_EQ(layers.block->TextAlignment, TextAlignment::Center);
    EXPECT_EQ(layers.block->VerticalAlignment(), VerticalAlignment::Center);
    // A second call must give the same object, not an equal one: the comparison is between
    // pointers.
    EXPECT_EQ(text->GetElement(), layers.outer); // cached

    // Drawn: black text around the middle of the box, nothing at its edges.
    const QImage drawn = RenderToImage(*layers.outer, QSize(200, 50));
    // Starts as a null rectangle. Uniting it with a one-pixel rectangle yields that pixel, so it
    // grows into the bounding box of the ink and stays empty if nothing was drawn. The alpha limit
    // of 128 leaves out faint edge pixels.
    QRect ink;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            if (qAlpha(drawn.pixel(x, y)) > 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The tolerances leave room for glyph shapes: the ink of a word is seldom exactly centred
    // within its measured line, above all vertically.
    EXPECT_NEAR(ink.center().x(), 100, 3);
    EXPECT_NEAR(ink.center().y(), 25, 4);
    EXPECT_LT(ink.width(), 80);
}

TEST(XTextTest, AlignmentPlacesTheTextAndUnknownNamesKeepTheDefaults)
{
    // One Align value sets two things: where the inner border sits in the box, and how lines are
    // aligned within the text block. They differ for Justify, where the border stretches but the
    // text stays left.
    struct Case {
        const char* align;
        HorizontalAlignment horizontal;
        TextAlignment text;
    };
    const Case cases[] = {
        {"Left", HorizontalAlignment::Left, TextAlignment::Left},
        {"Center", HorizontalAlignment::Center, TextAlignment::Center},
        {"Right", HorizontalAlignment::Right, TextAlignment::Right},
        {"Justify", HorizontalAlignment::Stretch, TextAlignment::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const auto text = textBox(200, 50);
        text->Align = QString::fromLatin1(c.align);
        const Layers layers = layersOf(text->GetNewElement());
        EXPECT_EQ(layers.inner->HorizontalAlignment(), c.horizontal);
        EXPECT_EQ(layers.block->TextAlignment, c.text);
    }
    // Right: the inner border sits against the right edge.
    const auto text = textBox(200, 50);
    text->Align = QStringLiteral("Right");
    const Layers layers = layersOf(text->GetNewElement());
    // Lays out the child for a 200 by 50 box without drawing it. A left edge beyond 100 shows that
    // the border hugs its text; a stretched border would also touch the right edge, but start near
    // 0.
    const QRectF slot = layers.outer->ChildRect(QSizeF(200, 50));
    EXPECT_NEAR(slot.right(), 200, 1e-9);
    EXPECT_GT(slot.left(), 100);
}

TEST(XTextTest, FontRule)
{
    // Source is the font reference that XText chooses, family is the font that really draws, and
    // the two can differ: Arial on symbol text keeps "Arial" as its source yet draws with Symbola.
    // For a packaged font the source is folder, file and family name joined by "#", and ".ttf" is
    // added when the stored name lacks it, as for AbrilFatface-Regular.
    struct Case {
        const char* fontName;
        bool symbol, forced;
        const char* source;
        const char* family; // nullptr: whatever the source's family resolves to
    };
    const Case cases[] = {
        {"Courier New", false, false, "Courier New", "Courier New"},
        {"Courier New", true, true, "Segoe UI Symbol", "Symbola"}, // a forced ornament ignores its font
        {"Arial", true, false, "Arial", "Symbola"}, // the symbol sets' font, not the text font's fallback
        {"FivefoldOrnamentsEtc.ttf", true, false, "/ScrapBookFonts/FivefoldOrnamentsEtc.ttf#FivefoldOrnamentsEtc",
         nullptr},
        {"90stars.ttf", false, false, "/ScrapBookFonts/90stars.ttf#90 Stars BRK", nullptr},
        {"AbrilFatface-Regular", false, false, "/PosterFonts/AbrilFatface-Regular.ttf#Abril Fatface", nullptr},
        {"Some Font Nobody Has", false, false, "Arial", "Arial"},
        {"Some Font Nobody Has", true, false, "Segoe UI Emoji", "Symbola"},
        {"../../etc/passwd", false, false, "Arial", "Arial"}, // a stored name never becomes a path
        {"", false, false, "Arial", "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        XText text;
        text.FontName = QString::fromLatin1(c.fontName);
        text.isSymbolText = c.symbol;
        text.forcedColoring = c.forced;
        const TextFont font = text.ChooseFont();
        EXPECT_EQ(font.Source, QString::fromLatin1(c.source));
        // Checked for each row, since rows with a null family have no other check on what the
        // source resolves to.
        EXPECT_FALSE(font.Family.isEmpty());
        if (c.family) {
            EXPECT_EQ(font.Family, QString::fromLatin1(c.family));
        }
    }
}

// An imported font is loaded from the imported-fonts folder and really draws.
class ImportedFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without its font file.
        // TearDown still runs and clears the lists.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/fonts/alpha.ttf"),
                                folder.filePath(QStringLiteral("alpha.ttf"))));
        state.ImportedFontsFolder = folder.path();
        auto font = std::make_shared<Rad::Iviru::Value::FontVO>();
        font->Name = QStringLiteral("alpha");
        font->ActualName = QStringLiteral("Alpha");
        font->FileType = QStringLiteral(".ttf");
        // Both lists hold the same font object, so a change made through one of them is seen
        // through the other.
        state.ImportedFontsList = {font};
        state.ImportedFontsListMinusBarcode = {font};
    }
    void TearDown() override
    {
        state.ImportedFontsFolder.clear();
        state.ImportedFontsList.clear();
        state.ImportedFontsListMinusBarcode.clear();
    }
    // A reference to the shared instance, not a copy: what SetUp writes here is what XText reads,
    // and it stays there until TearDown clears it.
    XSingleton& state = XSingleton::Instance();
    QTemporaryDir folder;
};

TEST_F(ImportedFont, IsLoadedFromTheFolderAndDraws)
{
    const auto text = textBox(100, 100);
    // The stored name has the form "ActualName (Name + FileType)", so it has to change together
    // with the font's fields in the steps below.
    text->FontName = QStringLiteral("Alpha (alpha.ttf)");
    text->TextValue = QStringLiteral("A");
    text->FontSize = 100;
    const TextFont font = text->ChooseFont();
    // The source names the app's own imported-fonts location and not the temporary folder, while
    // the family can only come from the file copied there.
    EXPECT_EQ(font.Source, QStringLiteral("ms-appdata:///local/ImportedFonts/alpha.ttf#Alpha"));
    EXPECT_EQ(font.Family, QStringLiteral("Alpha"));
    // The font's "A" is a box 0.1 to 0.5 em across and 0.7 em high: solid ink in its middle.
    const Layers layers = layersOf(text->GetNewElement());
    const QImage drawn = RenderToImage(*layers.outer, QSize(100, 100));
    int inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            inked += qAlpha(drawn.pixel(x, y)) > 200;
    // At size 100 the box is 0.4 em = 40 pixels wide and 0.7 em = 70 high, so 2800 pixels. The
    // margin of 300 allows for edge pixels that are only partly covered and miss the limit of 200.
    EXPECT_NEAR(inked, 40 * 70, 300);

    // A file type other than .ttf and .otf sets no family; a file gone from the folder falls back to Arial.
    state.ImportedFontsListMinusBarcode.first()->FileType = QStringLiteral(".woff");
    text->FontName = QStringLiteral("Alpha (alpha.woff)");
    // The folder has no alpha.woff either, yet the family is empty and not Arial: the rule for the
    // file type wins over the one for a missing file.
    EXPECT_TRUE(text->ChooseFont().Family.isEmpty());
    EXPECT_TRUE(layersOf(text->GetNewElement()).block->FontFamily.Get().isEmpty());
    // Back to a supported type, so that the missing file is the only cause of the fallback checked
    // next.
    state.ImportedFontsListMinusBarcode.first()->FileType = QStringLiteral(".ttf");
    state.ImportedFontsList.first()->Name = QStringLiteral("gone");
    state.ImportedFontsListMinusBarcode.first()->Name = QStringLiteral("gone");
    text->FontName = QStringLiteral("Alpha (gone.ttf)");
    EXPECT_EQ(text->ChooseFont().Family, QStringLiteral("Arial"));
}

TEST(XTextTest, AutoSizeFitsTheTextToTheBox)
{
    // The text is measured at size 300, then scaled so that its larger extent takes 0.85 of the
    // smaller side of the box: 300 * (0.85 * 48) / 600 = 20.4. A scrapbook font gets 29/30 of
    // that, 19.72. The result is held between 6 and 800: the 2 by 2 box gives 0.85 and is raised
    // to 6, the huge box gives 42500 and is cut to 800. Text of no extent takes the upper limit,
    // but a box with no room takes the lower one even then.
    struct Case {
        const char* name;
        double width, height;
        QSizeF measured;
        bool scrapBook;
        double size;
    };
    const Case cases[] = {
        {"example", 96, 48, {600, 300}, false, 20.4},      {"scrapbook font", 96, 48, {600, 300}, true, 19.72},
        {"tiny box", 2, 2, {600, 300}, false, 6},          {"huge box", 100000, 100000, {600, 300}, false, 800},
        {"text of no extent", 96, 48, {0, 0}, false, 800}, {"empty box, empty text", 0, 0, {0, 0}, false, 6},
        {"negative box", -50, 40, {600, 300}, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double size = XText::AutoFontSize(c.width, c.height, c.measured, c.scrapBook);
        EXPECT_NEAR(size, c.size, 1e-9);
    }

    // Through the element: measured at 300, the block gets the unrounded size, the object the truncated one.
    MeasurerScope scope(QSizeF(600, 300));
    const auto text = textBox(96, 48);
    text->isAutoResize = true;
    const Layers layers = layersOf(text->GetNewElement());
    EXPECT_EQ(scope.measurer->lastSize, 300);
    EXPECT_NEAR(layers.block->FontSize, 20.4, 1e-9);
    EXPECT_EQ(text->FontSize, 20);

    const auto ornament = textBox(96, 48);
    // Also switches on automatic sizing, which this test doesn't set itself, and takes the
    // scrapbook branch: 19.72 is truncated to 19, where rounding would give 20.
    ornament->InitializeSymbolText();
    ornament->GetNewElement();
    EXPECT_EQ(ornament->FontSize, 19);
}

TEST(XTextTest, AnEmptyBoxWithEmptyTextGetsASizeNotNaN)
{
    // The real measurer: an empty text still has a line, but the box has no room.
    const auto text = textBox(0, 0);
    text->TextValue = QString();
    text->isAutoResize = true;
    const Layers layers = layersOf(text->GetNewElement());
    // With no room the fitted size is 0, which the lower limit raises to 6.
    EXPECT_EQ(layers.block->FontSize, 6);
    EXPECT_EQ(text->FontSize, 6);
}

TEST(XTextTest, PrintCopiesStepVariableDataAndLeaveTheDesignAlone)
{
    XSingleton& state = XSingleton::Instance();
    // Puts the shared counters into their initial state before this test configures the first one;
    // the call at the end does the same for later tests.
    state.CounterInit();
    auto& counter = *state.CounterList[0];
    counter.Start = 1;
    counter.Step = 1;
    counter.Length = 1;

    // The fixed extent keeps the fitted size independent of the text, so placeholder and counter
    // values of different widths get the same size.
    MeasurerScope scope(QSizeF(600, 300));
    const auto text = textBox(96, 48);
    text->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    text->isAutoResize = true;
    // The designer's element shows the name of the counter in angle brackets instead of a value.
    EXPECT_EQ(layersOf(text->GetElement()).block->Text.Get(), QStringLiteral("<C01>"));
    EXPECT_EQ(text->FontSize, 20);

    // Makes the next copy begin at Start. It must act once only: if it still held for the second
    // copy, that would print "1" again instead of "2".
    text->StartFreshCounter = true;
    text->width = 192; // a larger size would be fitted for the copies
    text->height = 96;
    const auto first = layersOf(text->GetCloneElement());
    const auto second = layersOf(text->GetCloneElement());
    EXPECT_EQ(first.block->Text.Get(), QStringLiteral("1"));
    EXPECT_EQ(second.block->Text.Get(), QStringLiteral("2"));
    // The copy is fitted to the enlarged box, 300 * (0.85 * 96) / 600 = 40.8, while the object
    // still holds the 20 fitted to the old one.
    EXPECT_NEAR(second.block->FontSize, 40.8, 1e-9);
    // Making a copy must not leave the object in the mode that substitutes data, or the designer's
    // next element would show a counter value.
    EXPECT_FALSE(text->variateData);
    EXPECT_EQ(text->FontSize, 20); // the design keeps its own size
    EXPECT_NE(text->GetElement(), second.outer);

    // The designer's element keeps the placeholder and does not step the counter.
    EXPECT_EQ(layersOf(text->GetNewElement()).block->Text.Get(), QStringLiteral("<C01>"));
    // The value is 3 and not 4, because the designer's element built in between took no counter
    // step.
    EXPECT_EQ(layersOf(text->GetCloneElement()).block->Text.Get(), QStringLiteral("3"));
    state.CounterInit();
}

TEST(XTextTest, BoxAndGlyphFills)
{
    const auto text = textBox(100, 40);
    text->fillColor = QColor(Qt::yellow);
    text->FillOpacity = 0.5;
    text->TextOpacity = 0.25;
    text->strokeColor = QColor(Qt::blue);
    text->StrokeThickness = 3;
    text->strokeStyle = QStringLiteral("Dash"); // kept, never drawn dashed
    Layers layers = layersOf(text->GetNewElement());
    EXPECT_EQ(as<SolidColorBrush>(layers.outer->Background)->Color, QColor(Qt::yellow));
    // Opacity sits on the brush and leaves the colour's own alpha alone, so the colour still
    // compares equal to plain yellow. Box and glyphs have separate opacities, 0.5 and 0.25, which
    // shows up any mix-up between them.
    EXPECT_EQ(layers.outer->Background.Get()->Opacity, 0.5);
    EXPECT_EQ(as<SolidColorBrush>(layers.outer->BorderBrush)->Color, QColor(Qt::blue));
    EXPECT_EQ(layers.outer->BorderThickness.Get(), Thickness(3));
    EXPECT_EQ(layers.block->Foreground.Get()->Opacity, 0.25);

    text->fillStyle = QStringLiteral("Image"); // a box takes no texture: still the solid colour
    EXPECT_TRUE(as<SolidColorBrush>(layersOf(text->GetNewElement()).outer->Background));
    text->fillStyle = QStringLiteral("Gradient");
    text->gradientDirection = QStringLiteral("Vertical");
    const auto box = as<LinearGradientBrush>(layersOf(text->GetNewElement()).outer->Background);
    ASSERT_TRUE(box);
    // Brush coordinates are relative to the box, so (0, 1) is its lower left corner whatever its
    // size.
    EXPECT_EQ(box->EndPoint, QPointF(0, 1));
    EXPECT_EQ(box->Opacity, 0.5);

    text->fontfillStyle = QStringLiteral("Gradient");
    const auto glyphs = as<LinearGradientBrush>(layersOf(text->GetNewElement()).block->Foreground);
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->GradientStops[0].Color, XShape::Thistle());
    EXPECT_EQ(glyphs->GradientStops[1].Color, XShape::Teal());
    EXPECT_EQ(glyphs->GradientStops[1].Offset, 1.0); // ratio 50
    EXPECT_EQ(glyphs->Opacity, 0.25);

    // An image fill without a texture, or with a picture that cannot paint, draws in the font colour.
    text->fontfillStyle = QStringLiteral("Image");
    text->FontColor = QColor(Qt::darkRed);
    EXPECT_EQ(as<SolidColorBrush>(layersOf(text->GetNewElement()).block->Foreground)->Color, QColor(Qt::darkRed));
    text->fontTexturePaint = std::make_shared<XBackground>();
    // A default QImage is null: the texture object exists, but there is nothing in it to paint, so
    // the solid font colour is used as if no texture were set.
    text->fontTexturePaint->SetBitmapImage(std::make_shared<QImage>());
    EXPECT_EQ(as<SolidColorBrush>(layersOf(text->GetNewElement()).block->Foreground)->Color, QColor(Qt::darkRed));
    auto picture = std::make_shared<QImage>(2, 2, QImage::Format_ARGB32);
    picture->fill(Qt::green);
    text->fontTexturePaint->SetBitmapImage(picture);
    const auto textured = as<ImageBrush>(layersOf(text->GetNewElement()).block->Foreground);
    ASSERT_TRUE(textured);
    // Compares pointers: the brush shares the picture instead of holding a copy.
    EXPECT_EQ(textured->ImageSource, picture);
    EXPECT_EQ(textured->Opacity, 0.25);
}

TEST(XTextTest, RotationTurnsTheBoxAboutItsCentre)
{
    const auto text = textBox(80, 30);
    text->rotated = true;
    text->SetRotatedAngle(45);
    const auto outer = layersOf(text->GetNewElement()).outer;
    ASSERT_TRUE(outer->RenderTransform());
    EXPECT_EQ(outer->RenderTransform()->Angle, 45);
    // The centre is given in the box's own units, half of 80 and half of 30, and not as a
    // fraction.
    EXPECT_EQ(outer->RenderTransform()->CenterX, 40);
    EXPECT_EQ(outer->RenderTransform()->CenterY, 15);
}

TEST(XTextTest, AutoSizedTextFillsMostOfItsBox)
{
    // A wide, a tall and a square box, so that either side can be the smaller one. For the first
    // two the limit is 0.86 * 60 = 51.6 pixels, just above the fitted 51.
    for (const QSizeF box : {QSizeF(240, 60), QSizeF(60, 240), QSizeF(120, 120)}) {
        SCOPED_TRACE(box.width());
        const auto text = textBox(box.width(), box.height());
        text->FontName = QStringLiteral("Verdana");
        text->TextValue = QStringLiteral("Fit");
        text->isAutoResize = true;
        const Layers layers = layersOf(text->GetNewElement());
        const QImage drawn = RenderToImage(*layers.outer, box.toSize());
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(drawn.pixel(x, y)) > 128)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        // The larger extent of the text takes 0.85 of the smaller side; the ink is a little less than the line.
        const double smaller = std::min(box.width(), box.height());
        EXPECT_LE(std::max(ink.width(), ink.height()), 0.86 * smaller);
        EXPECT_GE(std::max(ink.width(), ink.height()), 0.5 * smaller);
        EXPECT_EQ(text->FontSize, std::trunc(layers.block->FontSize));
    }
}

// Packaged fonts come from the package's font folders: the ornament font is read from its file there.
TEST(XTextTest, PackagedFontsAreLoadedFromTheAssets)
{
    QTemporaryDir assets;
    ASSERT_TRUE(assets.isValid());
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("ScrapBookFonts")));
    // A stand-in file under the ornament font's name; its family is "Beta".
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/fonts/beta.ttf"),
                            assets.filePath(QStringLiteral("ScrapBookFonts/FivefoldOrnamentsEtc.ttf"))));
    // The variable applies to the whole process, so it is set just around the call and removed
    // before the checks.
    qputenv("TAGWRIGHT_ASSETS_DIR", assets.path().toLocal8Bit());
    XText ornament;
    ornament.InitializeSymbolText();
    const TextFont font = ornament.ChooseFont();
    qunsetenv("TAGWRIGHT_ASSETS_DIR");
    EXPECT_EQ(font.Source, QStringLiteral("/ScrapBookFonts/FivefoldOrnamentsEtc.ttf#FivefoldOrnamentsEtc"));
    // The source still carries the ornament font's name, so "Beta" can only have been read from
    // the file itself.
    EXPECT_EQ(font.Family, QStringLiteral("Beta"));

    // Without the file the default family draws.
    QTemporaryDir empty;
    qputenv("TAGWRIGHT_ASSETS_DIR", empty.path().toLocal8Bit());
    // The same object is asked again and now gives another answer, so the font folder is looked up
    // on each call and not remembered from the first.
    const QString without = ornament.ChooseFont().Family;
    qunsetenv("TAGWRIGHT_ASSETS_DIR");
    EXPECT_EQ(without, QStringLiteral("Arial"));
}
