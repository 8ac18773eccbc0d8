/*
 * Checks the value objects' change notification, defaults and reset, cloning, unit and name
 * constructors, and font ordering. The notification tests subscribe lambdas that write into locals
 * of the test, raise a property name and compare what arrived. BindableBase is exercised through a
 * small subclass whose setters go through SetProperty, while ImageVO's fields are written directly
 * and raise nothing by themselves. One generic lambda checks Clone for pictures, pages and labels,
 * and expectPictureDefaults serves both a new picture and a reset one.
 */
#include "app/state/BindableBase.h"
#include "app/state/FontVO.h"
#include "app/state/ImageVO.h"
#include "app/state/LabelVO.h"
#include "app/state/ListItemVO.h"
#include "app/state/PageVO.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include <algorithm>
#include <stdexcept>

using namespace Rad::Iviru::Value;
using Rad::Iviru::XCanvas::Common::BindableBase;

namespace {

struct Recorder {
    QStringList names;
    const void* sender = nullptr;
};

// Makes SetProperty reachable through one text setter and one number setter, and passes its result
// on: true when the value was stored, false when it was already there.
class Item : public BindableBase {
public:
    bool SetTitle(const QString& value) { return SetProperty(title, value, QStringLiteral("Title")); }
    bool SetCount(int value) { return SetProperty(count, value, QStringLiteral("Count")); }

    QString title;
    int count = 0;
};

} // namespace

TEST(ValueObjectTest, PropertyChangedReachesEverySubscriberUntilRemoved)
{
    ValueObject vo;
    vo.RaisePropertyChanged(QStringLiteral("Nobody")); // no handlers: nothing happens

    Recorder first;
    Recorder second;
    // The id is kept because this handler is removed later. The second one stays subscribed, so
    // its id is not needed.
    const auto firstId = vo.AddPropertyChanged([&first](ValueObject& sender, const QString& name) {
        first.sender = &sender;
        first.names.append(name);
    });
    vo.AddPropertyChanged([&second](ValueObject&, const QString& name) { second.names.append(name); });

    vo.RaisePropertyChanged(QStringLiteral("Width"));
    EXPECT_EQ(first.sender, &vo);
    EXPECT_EQ(first.names, QStringList{QStringLiteral("Width")});
    EXPECT_EQ(second.names, QStringList{QStringLiteral("Width")});

    vo.RemovePropertyChanged(firstId);
    vo.RemovePropertyChanged(firstId); // removing twice is harmless
    vo.RaisePropertyChanged(QStringLiteral("Height"));
    EXPECT_EQ(first.names.size(), 1);
    EXPECT_EQ(second.names, (QStringList{QStringLiteral("Width"), QStringLiteral("Height")}));

    // A copy is a new object: it has no subscribers of its own.
    ValueObject copy = vo;
    // Only the second handler is still subscribed to vo, so it is the one that would betray a
    // copied subscription: its list would grow to three names.
    copy.RaisePropertyChanged(QStringLiteral("Copy"));
    EXPECT_EQ(second.names.size(), 2);
}

TEST(ValueObjectTest, HandlerMayRemoveItselfWhileRaised)
{
    ValueObject vo;
    int calls = 0;
    int laterCalls = 0;
    // Declared before the handler because the lambda captures it by reference. The id is known
    // only once AddPropertyChanged has returned, and the handler reads it later, during the raise.
    ValueObject::HandlerId self = 0;
    self = vo.AddPropertyChanged([&](ValueObject& sender, const QString&) {
        ++calls;
        sender.RemovePropertyChanged(self);
    });
    // Registered after the handler that removes itself, this one could be skipped if the removal
    // disturbed the running notification. Two raises must therefore give laterCalls 2 against
    // calls 1.
    vo.AddPropertyChanged([&](ValueObject&, const QString&) { ++laterCalls; });
    vo.RaisePropertyChanged(QStringLiteral("A"));
    vo.RaisePropertyChanged(QStringLiteral("B"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 2);
}

TEST(BindableBaseTest, SetPropertyStoresAndNotifiesOnlyOnChange)
{
    Item item;
    QStringList raised;
    item.AddPropertyChanged([&raised](BindableBase&, const QString& name) { raised.append(name); });

    EXPECT_FALSE(item.SetCount(0));
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(item.SetCount(3));
    EXPECT_EQ(item.count, 3);
    EXPECT_FALSE(item.SetCount(3));

    // An absent text and an empty text are different values; equal texts are equal.
    EXPECT_TRUE(item.SetTitle(QStringLiteral("")));
    // QString's == calls a null and an empty text equal, so isNull is needed to show that the
    // change was really stored.
    EXPECT_FALSE(item.title.isNull());
    EXPECT_FALSE(item.SetTitle(QStringLiteral("")));
    EXPECT_TRUE(item.SetTitle(QStringLiteral("Avery")));
    // This text is built at run time in its own buffer, so the call is refused only if the
    // characters themselves are compared.
    EXPECT_FALSE(item.SetTitle(QString::fromLatin1("Avery")));
    EXPECT_TRUE(item.SetTitle(QString()));
    EXPECT_TRUE(item.title.isNull());

    // One Count for 0 to 3, then a Title each for null to empty, empty to Avery and Avery to null.
    // The four refused calls leave no entry.
    EXPECT_EQ(raised, (QStringList{"Count", "Title", "Title", "Title"}));
}

namespace {

// Every field of a picture's settings with its default, as the value-object table gives them.
void expectPictureDefaults(const ImageVO& image)
{
    EXPECT_FALSE(image.hasCropping);
    EXPECT_EQ(image.filternum, 10);
    // Pointers to members let one loop read these fields; the name beside each goes into the
    // failure message, since the pointer cannot tell which field it is.
    const std::pair<const char*, double ImageVO::*> zeros[] = {
        {"imageCropSelectedRectX", &ImageVO::imageCropSelectedRectX},
        {"imageCropSelectedRectY", &ImageVO::imageCropSelectedRectY},
        {"imageCropSelectedRectWidth", &ImageVO::imageCropSelectedRectWidth},
        {"imageCropSelectedRectHeight", &ImageVO::imageCropSelectedRectHeight},
        {"imageCropWidthScale", &ImageVO::imageCropWidthScale},
        {"imageCropHeightScale", &ImageVO::imageCropHeightScale},
        {"filterColorRotation", &ImageVO::filterColorRotation},
        {"filterColorRotation2", &ImageVO::filterColorRotation2},
        {"filterElevation", &ImageVO::filterElevation},
        {"filterHueRotatePosition", &ImageVO::filterHueRotatePosition},
    };
    for (const auto& [name, field] : zeros)
        EXPECT_EQ(image.*field, 0.0) << name;
    const std::tuple<const char*, double ImageVO::*, double> filters[] = {
        {"filterBlurAmount", &ImageVO::filterBlurAmount, 5},
        {"filterDispAmount", &ImageVO::filterDispAmount, 20},
        {"filterDilateWidth", &ImageVO::filterDilateWidth, 7},
        {"filterDilateHeight", &ImageVO::filterDilateHeight, 7},
        {"filterErodeWidth", &ImageVO::filterErodeWidth, 7},
        {"filterErodeHeight", &ImageVO::filterErodeHeight, 7},
        {"filterWaveAmount", &ImageVO::filterWaveAmount, 100},
        {"filterAzimuth", &ImageVO::filterAzimuth, 20},
        {"filterLightPosition", &ImageVO::filterLightPosition, 200},
        {"filterSaturationPosition", &ImageVO::filterSaturationPosition, 100},
        {"filterBrightnessPosition", &ImageVO::filterBrightnessPosition, 50},
        {"filterBlurDirectionPosition", &ImageVO::filterBlurDirectionPosition, 25},
        {"filterDBAmountPosition", &ImageVO::filterDBAmountPosition, 25},
        {"filterLightXPosition", &ImageVO::filterLightXPosition, 20},
        {"filterLightYPosition", &ImageVO::filterLightYPosition, 50},
        {"filterDepthEPosition", &ImageVO::filterDepthEPosition, 100},
        {"filterBrightEPosition", &ImageVO::filterBrightEPosition, 70},
    };
    for (const auto& [name, field, value] : filters)
        EXPECT_EQ(image.*field, value) << name;
}

} // namespace

TEST(ImageVOTest, ANewPictureAndAResetOneHoldTheDefaults)
{
    ImageVO image;
    expectPictureDefaults(image);

    int notifications = 0;
    image.AddPropertyChanged([&notifications](ValueObject&, const QString&) { ++notifications; });
    // The new values differ from the defaults in both tables, for example filternum 3 against 10
    // and filterLightPosition 0 against 200. A reset that merely cleared everything to zero would
    // fail.
    image.hasCropping = true;
    image.imageCropSelectedRectX = 12;
    image.imageCropSelectedRectHeight = 40;
    image.imageCropWidthScale = 2.5;
    image.filternum = 3;
    image.filterBlurAmount = 1;
    image.filterLightPosition = 0;
    image.filterBrightEPosition = 1;
    image.filterHueRotatePosition = 9;

    image.ResetVO();
    expectPictureDefaults(image);

    // Resetting the values keeps the object's subscribers.
    image.RaisePropertyChanged(QStringLiteral("filternum"));
    // The count covers everything since the subscription: the direct writes and ResetVO added
    // nothing, and the single raise gives 1.
    EXPECT_EQ(notifications, 1);
}

TEST(CloneTest, CopiesAreCompleteAndIndependent)
{
    // The order matters: equality is checked while the clone is untouched, then the clone alone is
    // changed. If the two shared their data, the change would show in the original as well and the
    // last check would fail.
    const auto expectCompleteIndependentClone = [](const auto& original, const auto& mutate) {
        const auto copy = original.Clone();
        EXPECT_EQ(*copy, original);
        mutate(*copy);
        EXPECT_NE(*copy, original);
    };

    ImageVO image;
    image.hasCropping = true;
    image.imageCropSelectedRectY = 7;
    image.filterWaveAmount = 33;
    image.filterDepthEPosition = 1;
    expectCompleteIndependentClone(image, [](ImageVO& copy) { copy.filterWaveAmount = 0; });

    PageVO page(QStringLiteral("IN"));
    page.ProductName = QStringLiteral("119482 Business Card");
    page.Width = 8.5;
    page.Height = 11;
    page.TopMargin = 0.5;
    page.LeftMargin = 0.75;
    page.Columns = 2;
    page.Rows = 5;
    expectCompleteIndependentClone(page, [](PageVO& copy) { copy.Rows = 1; });

    LabelVO label(QStringLiteral("IN"));
    label.Width = 3.5;
    label.Height = 2;
    label.HorizontalSpace = 0.25;
    label.Layout = QStringLiteral("Landscape");
    expectCompleteIndependentClone(label, [](LabelVO& copy) { copy.Layout = QStringLiteral("Portrait"); });
}

TEST(GeometryVOTest, UnitsConstructor)
{
    EXPECT_TRUE(PageVO().Units.isNull());
    EXPECT_EQ(PageVO(QStringLiteral("IN")).Units, QStringLiteral("IN"));
    EXPECT_TRUE(LabelVO().Units.isNull());
    EXPECT_EQ(LabelVO(QStringLiteral("IN")).Units, QStringLiteral("IN"));
}

TEST(ListItemVOTest, SizeIsNamedByItsNumber)
{
    EXPECT_EQ(SizeVO(12).Name, QStringLiteral("12"));
    EXPECT_EQ(SizeVO(-3).Name, QStringLiteral("-3"));
    EXPECT_EQ(FillStyleVO(QStringLiteral("Gradient")).Name, QStringLiteral("Gradient"));
    EXPECT_TRUE(BarcodeVO().Name.isNull());
}

TEST(FontVOTest, OrderedByNameAndOnlyAmongTheirOwnKind)
{
    FontVO lower;
    lower.Name = QStringLiteral("arial");
    FontVO upper;
    upper.Name = QStringLiteral("Arial");
    FontVO same;
    same.Name = QStringLiteral("arial");
    FontVO later;
    later.Name = QStringLiteral("Verdana");

    // Names that differ only in case must not count as equal. Which comes first is left open; the
    // next check only requires that swapping the two turns the sign around.
    EXPECT_NE(lower.CompareTo(&upper), 0);
    EXPECT_EQ(lower.CompareTo(&upper) > 0, upper.CompareTo(&lower) < 0);
    EXPECT_EQ(lower.CompareTo(&same), 0);
    EXPECT_LT(upper.CompareTo(&later), 0);
    EXPECT_GT(later.CompareTo(&upper), 0);

    FontCategoryVO category;
    category.Name = QStringLiteral("Arial");
    // Turns the outcome of a call into text. An exception of another type is not caught here, so
    // it fails the test instead of passing for the expected one.
    const auto messageOf = [](const auto& call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Both objects are named Arial, so a comparison by name alone would find them equal; the kind
    // has to be checked as well. A null pointer is refused with the same message.
    EXPECT_EQ(messageOf([&] { upper.CompareTo(&category); }), "Object is not FontVO");
    EXPECT_EQ(messageOf([&] { upper.CompareTo(nullptr); }), "Object is not FontVO");
    EXPECT_EQ(messageOf([&] { category.CompareTo(&upper); }), "Object is not FontCategoryVO");

    FontCategoryVO other;
    other.Name = QStringLiteral("Courier");
    EXPECT_LT(category.CompareTo(&other), 0);

    FontVO middle;
    middle.Name = QStringLiteral("Courier");
    // The vector holds addresses of locals, so the final comparison checks which object stands
    // where. std::sort needs a strict order, hence the comparator's < 0 and not <= 0.
    std::vector<const FontVO*> fonts{&later, &upper, &middle};
    std::sort(fonts.begin(), fonts.end(), [](const FontVO* a, const FontVO* b) { return a->CompareTo(b) < 0; });
    EXPECT_EQ(fonts, (std::vector<const FontVO*>{&upper, &middle, &later}));
}
