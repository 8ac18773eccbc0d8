/*
 * Turns the XML of a label document into a DocumentModel, or throws DocumentReadError with a
 * reason the user can read. LoadFile fetches the bytes and hands them to LoadDocument, which
 * parses them into a tree, settles the culture that the number parsing depends on, and then fills
 * the model section by section. The small read helpers leave their target untouched when an
 * element is missing, so the defaults set beforehand show through. Once filled, the model is
 * repaired (default template, bounds, shortened texts), with notices collected for the user, and
 * last measured as a save would write it. The model is changed in place from the start, so a throw
 * leaves it partly filled.
 */
#include "app/document/DocumentReader.h"

#include "app/document/DocumentNumbers.h"
#include "app/document/DocumentPictures.h"
#include "app/document/DocumentWriter.h"
#include "app/document/MeasuringDevice.h"
#include "app/document/RegularFile.h"
#include "app/document/ShapeElement.h"
#include "app/document/WorkbookSection.h"
#include "canvas/XBackground.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "templates/LabelDataSource.h"

#include <QFileInfo>

#include <cmath>

namespace Rad::Iviru::XCanvas::DocumentReader {

namespace {

using namespace DocumentText;

// An absent element gives a null string, so a caller need not test the result of Find first.
QString textOf(const XmlElement* element)
{
    return element ? element->Text() : QString();
}

// Whether the text names a number no double holds: NaN, an infinity, or one that overflows.
bool namesNonFinite(const QString& text, const QLocale& culture)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    for (const QLocale& locale : {culture, QLocale::c()}) {
        const double value = locale.toDouble(trimmed, &ok);
        if (!std::isfinite(value))
            return true;
    }
    // With the signs removed, one list of words covers both directions: "-Infinity" and
    // "+infinity" both end up as "infinity".
    const QString word = trimmed.toLower().remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    return word == u"nan" || word == u"inf" || word == u"infinity" || word == u"\u221e";
}

// Real numbers of the page geometry are kept to three decimal places. A value no double holds becomes NaN,
// which the bounds check then replaces with the user told, as it does a finite value out of bounds.
void readRounded(const XmlTree& document, QStringView name, double& target, const QLocale& culture)
{
    if (const XmlElement* element = document.Find(name)) {
        if (const auto value = ParseReal(element->Text(), culture))
            target = RoundToThousandths(*value);
        else if (namesNonFinite(element->Text(), culture))
            target = std::numeric_limits<double>::quiet_NaN();
    }
}

// The text is taken as it stands, so a present but empty element overwrites the default, while a
// missing one keeps it.
void readText(const XmlTree& document, QStringView name, QString& target)
{
    if (const XmlElement* element = document.Find(name))
        target = element->Text();
}

// Unlike the number and flag readers, this has no check of its own: whatever LoadColor makes of
// the text replaces the default.
void readColor(const XmlTree& document, QStringView name, QColor& target)
{
    if (const XmlElement* element = document.Find(name))
        target = LoadColor(element->Text());
}

// Text that ParseBool does not accept is treated like a missing element: the flag keeps the value
// it had.
void readFlag(const XmlTree& document, QStringView name, bool& target)
{
    if (const XmlElement* element = document.Find(name)) {
        if (const auto value = ParseBool(element->Text()))
            target = *value;
    }
}

// The value is compared with the range of the target's type before it is narrowed. For a 32-bit
// int, 3000000000 exceeds 2147483647 and is ignored, where a bare cast would store some other
// number. Text that does not parse is ignored too; requiredInteger is the strict counterpart.
template <typename Integer> void readInteger(const XmlElement* element, Integer& target, const QLocale& culture)
{
    if (!element)
        return;
    if (const auto value = ParseInteger(element->Text(), culture)) {
        if (*value >= std::numeric_limits<Integer>::min() && *value <= std::numeric_limits<Integer>::max())
            target = Integer(*value);
    }
}

// Keeps the full precision and ignores text that does not parse. Unlike readRounded it never
// stores NaN as a mark for the bounds check, as it serves the designer's state and not the page
// geometry.
void readReal(const XmlElement* element, double& target, const QLocale& culture)
{
    if (!element)
        return;
    if (const auto value = ParseReal(element->Text(), culture))
        target = *value;
}

// An integer whose bad text fails the whole read.
qint64 requiredInteger(const XmlElement& element, const QLocale& culture)
{
    const auto value = ParseInteger(element.Text(), culture);
    if (!value)
        throw DocumentReadError(QStringLiteral("\"%1\" holds no integer").arg(element.Name()));
    return *value;
}

// The selected index of a variable list; 0 when absent or out of range.
int readIndex(const XmlTree& document, QStringView name, int last, const QLocale& culture)
{
    const XmlElement* selection = document.Find(name);
    const XmlElement* index = selection ? selection->Descendant(u"Index") : nullptr;
    if (!index)
        return 0;
    // Two kinds of bad index are treated differently: text that is no integer fails the whole
    // read, while a number out of range falls back to 0.
    const qint64 value = requiredInteger(*index, culture);
    // The bound is inclusive: with last at 9, an index of 9 is kept and 10 becomes 0. The cast to
    // int loses nothing, as the value lies between 0 and last by then.
    return value < 0 || value > last ? 0 : int(value);
}

// Node n of a numbered list keeps position n; a gap takes the list's initial entry of that position.
template <typename VO, typename Load>
QList<std::shared_ptr<VO>> readNodes(const XmlTree& document, const QString& prefix, QList<std::shared_ptr<VO>> initial,
                                     Load load)
{
    bool any = false;
    // The size of the initial list fixes how many nodes are looked for. With ten initial entries,
    // "FieldNode0" to "FieldNode9" are read and a "FieldNode10" is ignored.
    for (qsizetype n = 0; n < initial.size(); ++n) {
        if (const XmlElement* node = document.Find(prefix + QString::number(n))) {
            // A node found in the file starts from a newly built entry, not from the initial one
            // of that position. A value the node leaves out therefore takes the default of VO, not
            // that of the list.
            auto entry = std::make_shared<VO>();
            load(*entry, *node);
            initial[n] = std::move(entry);
            any = true;
        }
    }
    Q_UNUSED(any);
    return initial;
}

// Works for any type with Name and Alias. Fields and workbook columns are loaded by this alone;
// loadCounter calls it first and then reads the rest.
template <typename VO> void loadNamed(VO& entry, const XmlElement& node)
{
    if (const XmlElement* name = node.Descendant(u"Name"))
        entry.Name = name->Text();
    if (const XmlElement* alias = node.Descendant(u"Alias"))
        entry.Alias = alias->Text();
}

// Reads the numbers strictly and the enumerations leniently: a number that does not parse fails
// the document, while an unknown word for the padding or the step operation leaves the counter's
// default.
void loadCounter(Value::CounterVO& counter, const XmlElement& node, const QLocale& culture)
{
    using Counter = Value::CounterVO;
    loadNamed(counter, node);
    // The text is what is required, not the element: a missing element keeps the default, a
    // present one must hold an integer or requiredInteger throws.
    const auto required = [&](QStringView name, qint64& target) {
        if (const XmlElement* element = node.Descendant(name))
            target = requiredInteger(*element, culture);
    };
    required(u"Length", counter.Length);
    // Runs whether or not the file gave a length, so Length has passed through ClampedLength in
    // each case before the counter is used.
    counter.Length = Counter::ClampedLength(counter.Length);
    if (const XmlElement* pad = node.Descendant(u"PadType")) {
        const QString& text = pad->Text();
        if (text == u"Zeros")
            counter.PadType = Counter::PadTypeEnum::Zeros;
        else if (text == u"Space")
            counter.PadType = Counter::PadTypeEnum::Space;
        else if (text == u"Custom")
            counter.PadType = Counter::PadTypeEnum::Custom;
        else if (text == u"None")
            counter.PadType = Counter::PadTypeEnum::None;
    }
    if (const XmlElement* custom = node.Descendant(u"CustomPadChar"))
        counter.CustomPadChar = custom->Text();
    if (const XmlElement* prefix = node.Descendant(u"Prefix"))
        counter.Prefix = prefix->Text();
    if (const XmlElement* suffix = node.Descendant(u"Suffix"))
        counter.Suffix = suffix->Text();
    required(u"Start", counter.Start);
    required(u"Step", counter.Step);
    required(u"RolloverMax", counter.RolloverMax);
    required(u"RolloverMin", counter.RolloverMin);
    if (const XmlElement* operation = node.Descendant(u"StepOperation")) {
        if (operation->Text() == u"Increment")
            counter.StepOperation = Counter::StepOperationEnum::Increment;
        else if (operation->Text() == u"Decrement")
            counter.StepOperation = Counter::StepOperationEnum::Decrement;
    }
}

// Picks the source of the background picture. Without the data element the background stays as it
// is; data that is not empty is decoded as an embedded picture; empty data means the picture is
// looked up among the packaged ones by BackgroundFileName. That name must therefore have been read
// before this is called.
void loadBackgroundPicture(const XmlTree& document, XBackground& background, const ReadOptions& options)
{
    const XmlElement* data = document.Find(u"LabelBackgroundImageData");
    if (!data)
        return;
    if (!data->Text().isEmpty()) {
        Value::BitmapAndStreamVO picture =
            DocumentPictures::LoadImage(data->Text(), options.pictures, QStringLiteral("the label background"));
        // Bytes that do not decode stay, without a picture, for the next save.
        if (picture.irstream) {
            // The record may share its stream with the open document's background: let it go, not close it.
            background.fileStream = picture.irstream;
            // The bitmap may be null here, when the bytes are present but do not decode. Setting
            // it regardless removes a picture the background held before, which would no longer
            // match the stream.
            background.SetBitmapImage(picture.bitmapImage);
        }
        // Embedded data settles the matter even when it gave no stream, so the file name is not
        // tried as a second source.
        return;
    }
    // Empty and null differ here. An empty name that is not null returns with the background
    // untouched, while a null name goes on to the lookup below, which clears stream and bitmap if
    // it finds nothing.
    if (background.BackgroundFileName.isEmpty() && !background.BackgroundFileName.isNull())
        return;
    // A missing or refused packaged picture leaves the background without one; the rest of the file reads.
    if (auto packaged = DocumentPictures::LoadPackagedPicture(options.pictures, background.BackgroundFileName)) {
        background.fileStream = packaged->stream;
        background.SetBitmapImage(packaged->bitmap);
    } else {
        background.fileStream.reset();
        background.SetBitmapImage(nullptr);
    }
}

// A label or sheet without a positive size would later be divided by; the default template stands in.
void useDefaultTemplateForMissingGeometry(DocumentModel& model)
{
    // These references point into the objects the model holds now. Assigning a new LabelVO or
    // PageVO further down may free them, so whatever is needed from them has to be read before
    // that.
    const Value::LabelVO& label = *model.LabelVO;
    const Value::PageVO& page = *model.PageVO;
    // NaN is no missing size but one out of bounds, which the bounds check replaces with the user told.
    const bool labelMissing = label.Width <= 0 || label.Height <= 0;
    // The grid counts as part of the sheet's size, since zero rows or columns are as unusable as a
    // zero width. A sheet of 8.5 by 11 with 0 rows is therefore replaced.
    const bool pageMissing = page.Width <= 0 || page.Height <= 0 || page.Columns <= 0 || page.Rows <= 0;
    if (!labelMissing && !pageMissing)
        return;
    const auto item = Data::LabelDataSource::GetItem(QString::fromLatin1(DefaultTemplateId));
    // Without the default template there is nothing to substitute, and the geometry goes on to
    // bound() as it was read.
    if (!item)
        return;
    if (labelMissing && item->LabelVO())
        model.LabelVO = item->LabelVO()->Clone();
    // A sheet with no size is replaced silently. The notice is for a sheet that has a size but an
    // unusable grid, while the label is kept: the user's label then sits on a sheet they did not
    // choose.
    if (pageMissing && item->PageVO()) {
        // A sheet of real size whose grid is refused keeps the document's label on another sheet: the user is told.
        if (page.Width > 0 && page.Height > 0 && !labelMissing)
            model.Notices.append(QStringLiteral("The sheet in this document has %1 rows and %2 columns of labels, "
                                                "which cannot be printed; the sheet of the default template is "
                                                "used instead.")
                                     .arg(page.Rows)
                                     .arg(page.Columns));
        // Comes after the notice on purpose: page refers to the object replaced here, and the
        // notice still takes its row and column counts from it.
        model.PageVO = item->PageVO()->Clone();
    }
}

// Inclusive bounds, in inches, of the sheet and label sizes the designer offers (counts for rows and columns).
// Sizes take the page geometry panel's bounds; margins and gaps its bounds on either side of 0, as stored
// sheets may overlap their labels a little; rows up to 32, the catalogue's tallest sheet, beyond the
// panel's 30.
struct Bound {
    double low;
    double high;
};
// Both ends count as inside, and NaN and the infinities as outside. This is how the NaN that
// readRounded stores for an unusable number leads to the default template and a notice.
bool within(double value, Bound bound)
{
    return std::isfinite(value) && value >= bound.low && value <= bound.high;
}

// One value out of range condemns the whole sheet, as a grid and margins make sense only together
// with their sheet size. A sheet with 32 rows passes, one with 33 does not.
bool pageInBounds(const Value::PageVO& page)
{
    return within(page.Width, {0.3, 20}) && within(page.Height, {0.3, 30}) && within(page.TopMargin, {-10, 10})
           && within(page.LeftMargin, {-10, 10}) && within(page.Rows, {1, 32}) && within(page.Columns, {1, 10});
}

// A width or height of 0 passes here, because sizes of zero or less are dealt with earlier by
// useDefaultTemplateForMissingGeometry. A negative space of up to 10 across or 15 down is
// accepted.
bool labelInBounds(const Value::LabelVO& label)
{
    return within(label.Width, {0, 20}) && within(label.Height, {0, 30}) && within(label.HorizontalSpace, {-10, 10})
           && within(label.VerticalSpace, {-15, 15});
}

// How far from the label's corner, in 1/96 inch, an object may lie and how large it may be: a hundred inches,
// well beyond the largest sheet.
constexpr double ObjectExtentBound = 100 * 96;

// A box stored with a negative side is turned as a drag turns it (the same box, its side positive; a line
// drawn across one axis flips), then its position and size are clamped. True when anything changed.
bool bringIntoBounds(XShape& shape)
{
    // Kept to tell at the end whether anything changed. NaN compares unequal to everything, so a
    // NaN that becomes 0 counts as a change.
    const double before[] = {shape.x, shape.y, shape.width, shape.height};
    const bool wide = shape.width < 0;
    const bool tall = shape.height < 0;
    // Moving the corner by the negative width keeps the box where it was: x 50 with width -20
    // spans 30 to 50 and becomes x 30 with width 20.
    if (wide) {
        shape.x += shape.width;
        shape.width = -shape.width;
    }
    if (tall) {
        shape.y += shape.height;
        shape.height = -shape.height;
    }
    // Turning one axis mirrors the box, so a line along one diagonal would appear on the other
    // unless it is flipped. With both sides negative the two mirrorings cancel out and the line
    // needs no flip.
    if (wide != tall) {
        if (auto* line = dynamic_cast<XLine*>(&shape))
            line->FlipLine();
    }
    // A value that is not finite becomes 0 rather than the nearest bound. The test comes first
    // because std::clamp has no meaningful result for NaN.
    const auto clamp = [](double& value, double low) {
        value = std::isfinite(value) ? std::clamp(value, low, ObjectExtentBound) : 0.0;
    };
    // Positions may be negative, from -9600 to 9600, so an object can hang over the label's left
    // or top edge; the sides below start at 0. Clamping follows the turning, as otherwise a
    // negative side would be cut to 0 and its box lost.
    clamp(shape.x, -ObjectExtentBound);
    clamp(shape.y, -ObjectExtentBound);
    clamp(shape.width, 0);
    clamp(shape.height, 0);
    const double after[] = {shape.x, shape.y, shape.width, shape.height};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
}

// Drawing and stacking add small offsets to a z-index (its handles lie up to 3 above it).
constexpr int ZIndexBound = 1 << 30;

// Brings what the designer cannot show or edit into its bounds, noting for the user what was changed.
void bound(DocumentModel& model, const ReadOptions& options)
{
    // The permitted divisions depend on the units, so both must have been read by
    // LoadAppProperties before this runs.
    model.DivisionsPerInch = XShape::ClampGridDivisions(model.DivisionsPerInch, model.Units);

    // Both results are taken before anything is replaced, because the choice of template parts and
    // the wording of the notice need them together.
    const bool pageOut = !pageInBounds(*model.PageVO);
    const bool labelOut = !labelInBounds(*model.LabelVO);
    if (pageOut || labelOut) {
        if (const auto item = Data::LabelDataSource::GetItem(QString::fromLatin1(DefaultTemplateId))) {
            if (labelOut && item->LabelVO())
                model.LabelVO = item->LabelVO()->Clone();
            if (pageOut && item->PageVO())
                model.PageVO = item->PageVO()->Clone();
        }
        // QString::arg fills each occurrence of the same marker, so the single argument supplies
        // both places where %1 stands.
        model.Notices.append(
            QStringLiteral("The %1 in this file lies outside the sizes the designer offers; the default template's "
                           "%1 is used instead.")
                .arg(labelOut && pageOut ? QStringLiteral("label and sheet size")
                     : labelOut          ? QStringLiteral("label size")
                                         : QStringLiteral("sheet size")));
    }

    // One value out of range, the designer's current index or that of any shape, is enough to
    // renumber the whole list, since changing a single shape could alter the stacking. The bound
    // of 1073741824 leaves about as much room again below the largest int for the offsets added
    // later.
    bool zOut = model.Internals.CurrentZIndex > ZIndexBound || model.Internals.CurrentZIndex < -ZIndexBound;
    for (const std::shared_ptr<XShape>& shape : model.ShapeList)
        zOut = zOut || shape->zIndex > ZIndexBound || shape->zIndex < -ZIndexBound;
    if (zOut) {
        // The stacking order stays; only the values change, as every save renumbers them anyway.
        DocumentWriter::ReAssignZIndexInLabel(model.ShapeList);
        // Must follow the renumbering, as it takes the highest of the new values. An old current
        // index would no longer fit the shapes.
        model.Internals.CurrentZIndex = DocumentWriter::GetHighestZIndexInLabel(model.ShapeList);
    }

    // Shapes are counted, not single corrections: one whose position and size both change adds 1.
    // The count also selects the singular or plural wording.
    int moved = 0;
    for (const std::shared_ptr<XShape>& shape : model.ShapeList)
        moved += bringIntoBounds(*shape) ? 1 : 0;
    if (moved > 0)
        model.Notices.append(QStringLiteral("%1 outside the positions and sizes the designer offers; %2 brought "
                                            "within them.")
                                 .arg(moved == 1 ? QStringLiteral("An object in this file lies")
                                                 : QStringLiteral("%1 objects in this file lie").arg(moved))
                                 .arg(moved == 1 ? QStringLiteral("it was") : QStringLiteral("they were")));

    int cut = 0;
    for (const std::shared_ptr<XShape>& shape : model.ShapeList) {
        QString& text = shape->TextValue;
        // Lengths are counted in UTF-16 units, so a character outside the basic plane counts as
        // two.
        if (text.size() <= XText::MaxTextLength)
            continue;
        // If the last unit kept were the first half of a surrogate pair, its second half would be
        // cut off. In that case one unit fewer is kept, and the text ends one short of the
        // maximum.
        qsizetype keep = XText::MaxTextLength;
        if (text[keep - 1].isHighSurrogate())
            --keep; // never half a character
        text.truncate(keep);
        ++cut;
    }
    if (cut > 0)
        model.Notices.append(QStringLiteral("%1 longer than %2 characters, the most a text object holds, %3 cut "
                                            "to that length.")
                                 .arg(cut == 1 ? QStringLiteral("A text") : QStringLiteral("%1 texts").arg(cut))
                                 .arg(XText::MaxTextLength)
                                 .arg(cut == 1 ? QStringLiteral("was") : QStringLiteral("were")));

    // A missing list and an empty one both give an empty string, which the tests below take to
    // mean that no notice is due.
    const auto named = [](const std::shared_ptr<QStringList>& list) {
        return list && !list->isEmpty() ? list->join(QStringLiteral(", ")) : QString();
    };
    if (const QString names = named(options.pictures.undecoded); !names.isEmpty())
        model.Notices.append(QStringLiteral("These pictures cannot be decoded and are not shown; they are kept "
                                            "unchanged and saved with the document: %1.")
                                 .arg(names));
    // The names are inserted last, because a later arg call would also replace a marker such as %2
    // that happened to be part of a name. Shifting right by 20 turns bytes into whole MiB:
    // 268435456 becomes 256.
    if (const QString names = named(options.pictures.leftOut); !names.isEmpty())
        model.Notices.append(QStringLiteral("These pictures are not shown, as the document's pictures together "
                                            "would take more than %1 MiB of memory; they are kept unchanged and "
                                            "saved with the document: %2.")
                                 .arg(options.pictures.decodeBudgetBytes >> 20)
                                 .arg(names));
    if (const QString names = named(options.pictures.tooLarge); !names.isEmpty())
        model.Notices.append(QStringLiteral("These pictures were left out, as each is larger than the %1 MiB a "
                                            "document can hold: %2.")
                                 .arg(options.pictures.maxBytes >> 20)
                                 .arg(names));
}

// Measures the document as a save would write it, and refuses it when that file would not open again.
void refuseUnsavable(const DocumentModel& model, const XmlTree::Limits& limits)
{
    // Dividing before multiplying keeps a large limit from overflowing. The remainder is dropped,
    // so a limit of 1003 counts as 125 to the eighth, which makes the accepted size slightly
    // stricter.
    const qint64 bytes = limits.maxBytes / 8 * AcceptedEighths;
    const qint64 elements = limits.maxElements / 8 * AcceptedEighths;
    // The writer renumbers the z-indexes; what was read stays as it was.
    std::vector<int> zIndexes;
    // The model is const, but its shapes are reached through shared pointers and can still be
    // changed by the writer. A null shape gets a 0 as a placeholder, so that position i in both
    // lists stays the same shape.
    for (const std::shared_ptr<XShape>& shape : model.ShapeList)
        zIndexes.push_back(shape ? shape->zIndex : 0);
    MeasuringDevice device;
    DocumentWriter::WriteDocument(device, model);
    // The indexes go back before the limits are tested, so that a refusal below does not leave the
    // shapes renumbered.
    for (qsizetype i = 0; i < model.ShapeList.size(); ++i) {
        if (model.ShapeList[i])
            model.ShapeList[i]->zIndex = zIndexes[size_t(i)];
    }
    // The messages are in English, so their numbers are formatted that way too, whatever the
    // culture of the document.
    const QLocale english(QLocale::English);
    if (device.Bytes() > bytes)
        throw DocumentReadError(QStringLiteral("Saved, the document would take more than %1 MiB, the most a "
                                               "document can hold")
                                    .arg(english.toString(double(bytes) / (1 << 20), 'g', 4)));
    if (device.Elements() > elements)
        throw DocumentReadError(QStringLiteral("Saved, the document would hold more than %1 elements, the most a "
                                               "document can hold")
                                    .arg(english.toString(elements)));
}

} // namespace

// Fills label, background, sheet and shapes. model.Culture must be set beforehand, as the numbers
// are parsed with it. Values are stored as read, even NaN or sizes out of range; the repairs
// happen later in LoadDocument.
void LoadPage(const XmlTree& document, DocumentModel& model, const ReadOptions& options)
{
    const QLocale& culture = model.Culture;
    // New objects, so nothing of an earlier label or sheet remains where the file lacks an
    // element. The units start as "IN" until the file names others.
    model.PageVO = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    model.LabelVO = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    Value::LabelVO& label = *model.LabelVO;
    readRounded(document, u"LabelWidth", label.Width, culture);
    readRounded(document, u"LabelHeight", label.Height, culture);
    readText(document, u"Layout", label.Layout);
    readRounded(document, u"LabelVerticalSpace", label.VerticalSpace, culture);
    readRounded(document, u"LabelHorizontalSpace", label.HorizontalSpace, culture);
    readText(document, u"LabelUnits", label.Units);

    // An existing background is reused and changed in place, unlike the label and sheet above, so
    // a value missing from the file stays as the model had it.
    if (!model.LabelBackground)
        model.LabelBackground = std::make_shared<XBackground>();
    XBackground& background = *model.LabelBackground;
    readColor(document, u"LabelBackgroundFillColor", background.FillColor);
    readText(document, u"LabelBackgroundFillStyle", background.FillStyle);
    readText(document, u"LabelBackgroundGradientDirection", background.GradientDirection);
    readRounded(document, u"LabelBackgroundGradientRatio", background.GradientRatio, culture);
    readColor(document, u"LabelBackgroundGradientStartColor", background.GradientStartColor);
    readColor(document, u"LabelBackgroundGradientStopColor", background.GradientStopColor);
    readColor(document, u"LabelBackgroundStrokeColor", background.StrokeColor);
    readText(document, u"LabelBackgroundStrokeStyle", background.StrokeStyle);
    readRounded(document, u"LabelBackgroundStrokeThickness", background.StrokeThickness, culture);
    readRounded(document, u"LabelBackgroundFillOpacity", background.FillOpacity, culture);
    readText(document, u"LabelBackgroundFileName", background.BackgroundFileName);
    // Has to follow the reading of BackgroundFileName, which it uses when the document holds no
    // embedded picture data.
    loadBackgroundPicture(document, background, options);

    Value::PageVO& page = *model.PageVO;
    readInteger(document.Find(u"PageColumns"), page.Columns, culture);
    readInteger(document.Find(u"PageRows"), page.Rows, culture);
    readRounded(document, u"PageTopMargin", page.TopMargin, culture);
    readRounded(document, u"PageLeftMargin", page.LeftMargin, culture);
    readRounded(document, u"PageWidth", page.Width, culture);
    readRounded(document, u"PageHeight", page.Height, culture);
    readText(document, u"PageUnits", page.Units);
    readText(document, u"Media", page.Media);

    model.ShapeList.clear();
    if (const XmlElement* shapes = document.Find(u"ShapeList")) {
        for (const XmlElement& child : shapes->Children()) {
            // An entry without a type, or of a type CreateShape returns nothing for, is skipped.
            // The rest of the document still loads, and skipped entries do not count towards the
            // object limit.
            const XmlElement* type = child.Child(u"ShapeType");
            if (!type)
                continue;
            std::shared_ptr<XShape> shape = ShapeElement::CreateShape(type->Text());
            if (!shape)
                continue;
            // Tested before the shape is loaded, so no text or picture is read for an object
            // beyond the limit. With maxObjects at 1000, the 1001st usable shape fails the
            // document.
            if (model.ShapeList.size() >= options.maxObjects)
                throw DocumentReadError(QStringLiteral("The document holds more than %1 objects, the most a "
                                                       "document can hold")
                                            .arg(QLocale(QLocale::English).toString(qint64(options.maxObjects))));
            ShapeElement::LoadShape(*shape, child, culture, options.pictures);
            model.ShapeList.append(std::move(shape));
        }
    }
}

// Restores the designer's working state from the given element. Lookups start at internals and not
// at the document, so an element of the same name elsewhere in the file is not picked up.
void LoadMembers(const XmlElement& internals, DesignerInternals& state, const QLocale& culture)
{
    const auto child = [&internals](QStringView name) { return internals.Descendant(name); };
    const auto color = [&child](QStringView name, QColor& target) {
        if (const XmlElement* element = child(name))
            target = LoadColor(element->Text());
    };
    const auto text = [&child](QStringView name, QString& target) {
        if (const XmlElement* element = child(name))
            target = element->Text();
    };
    readReal(child(u"rulerWidth"), state.rulerWidth, culture);
    readReal(child(u"rulerHeight"), state.rulerHeight, culture);
    readInteger(child(u"rulerdivisions"), state.rulerdivisions, culture);
    // The text of the element is not looked at: its mere presence selects HAND, and without it the
    // mode stays as it was.
    if (child(u"editMode"))
        state.editMode = DesignerInternals::EditMode::HAND;
    if (const XmlElement* mode = child(u"objectMode")) {
        using Mode = DesignerInternals::ObjectMode;
        for (Mode candidate :
             {Mode::RECTANGLE, Mode::ELLIPSE, Mode::LINE, Mode::TEXT, Mode::IMAGE, Mode::Barcode, Mode::Symbol}) {
            // The stored word is compared with the name of each listed mode. A word that matches
            // none leaves the current mode in place.
            if (mode->Text() == DesignerInternals::ObjectModeName(candidate))
                state.objectMode = candidate;
        }
    }
    color(u"currentStrokeColor", state.currentStrokeColor);
    text(u"currentStrokeStyle", state.currentStrokeStyle);
    text(u"currentFillStyle", state.currentFillStyle);
    color(u"currentStartColor", state.currentStartColor);
    color(u"currentEndColor", state.currentEndColor);
    text(u"currentGradientDirection", state.currentGradientDirection);
    readReal(child(u"currentGradientRatio"), state.currentGradientRatio, culture);
    color(u"currentFillColor", state.currentFillColor);
    readReal(child(u"currentStrokeThickness"), state.currentStrokeThickness, culture);
    readReal(child(u"currentShapeWidth"), state.currentShapeWidth, culture);
    readReal(child(u"currentShapeHeight"), state.currentShapeHeight, culture);
    readReal(child(u"zoomfactor"), state.zoomfactor, culture);
    readReal(child(u"canvasMarginsX"), state.canvasMarginsX, culture);
    readReal(child(u"canvasMarginsY"), state.canvasMarginsY, culture);
    readInteger(child(u"canvasBorderThickness"), state.canvasBorderThickness, culture);
    readInteger(child(u"CurrentZIndex"), state.CurrentZIndex, culture);
}

// Runs after LoadPage, which creates the PageVO that the product texts below go into. In the other
// order LoadPage would replace that object and the texts would be lost.
void LoadAppProperties(const XmlTree& document, DocumentModel& model)
{
    const XmlElement* internals = document.Find(u"Internals");
    // Every label document must have this element, so its absence is how well-formed XML of
    // another kind is recognised and refused.
    if (!internals)
        throw DocumentReadError(QStringLiteral("It is not a label document (it has no \"Internals\")"));
    LoadMembers(*internals, model.Internals, model.Culture);
    readText(document, u"PageProductDescription", model.PageVO->ProductDescription);
    readText(document, u"PageProductName", model.PageVO->ProductName);
    readInteger(document.Find(u"DivisionsPerInch"), model.DivisionsPerInch, model.Culture);
    readFlag(document, u"SaveUndoState", model.SaveUndoState);
    readFlag(document, u"SnapToGrid", model.SnapToGrid);
    readFlag(document, u"DisplayGrid", model.DisplayGrid);
    // The units also steer the clamping of DivisionsPerInch in bound(), so neither value is
    // checked here.
    readText(document, u"SingletonUnits", model.Units);
}

void LoadPeopleList(const XmlTree& document, DocumentModel& model)
{
    const XmlElement* list = document.Find(u"PeopleList");
    if (!list)
        throw DocumentReadError(QStringLiteral("It is not a label document (it has no \"PeopleList\")"));
    model.PeopleList.clear();
    // Each child becomes a contact whatever its element is called, and fields it lacks keep their
    // defaults. A child with no known field still adds a contact, so the positions in the list
    // match the file.
    for (const XmlElement& contact : list->Children()) {
        auto people = std::make_shared<Value::PeopleVO>();
        // Pairs each element name with the member it fills, so a new field needs one line here.
        // The pointers lead into the contact just created, which is why it is handed to the list
        // after they have been used.
        const std::pair<QStringView, QString*> fields[] = {
            {u"Company", &people->Company},
            {u"FirstName", &people->FirstName},
            {u"HomeCity", &people->HomeCity},
            {u"HomeCountry", &people->HomeCountry},
            {u"HomePhone", &people->HomePhone},
            {u"HomeState", &people->HomeState},
            {u"HomeStreet", &people->HomeStreet},
            {u"HomeZIP", &people->HomeZIP},
            {u"JobTitle", &people->JobTitle},
            {u"LastName", &people->LastName},
            {u"MiddleName", &people->MiddleName},
            {u"MobilePhone", &people->MobilePhone},
            {u"Name", &people->Name},
            {u"PersonalEmail", &people->PersonalEmail},
            {u"Title", &people->Title},
            {u"Website", &people->Website},
            {u"WorkCity", &people->WorkCity},
            {u"WorkCountry", &people->WorkCountry},
            {u"WorkEmail", &people->WorkEmail},
            {u"WorkPhone", &people->WorkPhone},
            {u"WorkState", &people->WorkState},
            {u"WorkStreet", &people->WorkStreet},
            {u"WorkZIP", &people->WorkZIP},
        };
        for (const auto& [name, value] : fields) {
            if (const XmlElement* field = contact.Descendant(name))
                *value = field->Text();
        }
        model.PeopleList.append(std::move(people));
    }
}

// The order of the steps matters: the culture comes before any number, LoadPage before
// LoadAppProperties, and the repairs and the size check after everything has been read.
void LoadDocument(const QByteArray& xml, DocumentModel& model, const ReadOptions& options)
{
    // Every read has the whole budget for its pictures.
    if (options.pictures.budget)
        *options.pictures.budget = DocumentPictures::DecodeBudget{options.pictures.decodeBudgetBytes, 0};
    for (const auto& list : {options.pictures.leftOut, options.pictures.undecoded, options.pictures.tooLarge}) {
        if (list)
            list->clear();
    }
    // Emptied before parsing, so that notices from an earlier read cannot appear beside those of
    // this one.
    model.Notices.clear();
    QString error;
    const std::optional<XmlTree> document = XmlTree::Parse(xml, options.limits, &error);
    if (!document)
        throw DocumentReadError(error);

    const QString cultureName = textOf(document->Find(u"Culture"));
    const std::optional<QLocale> culture = CultureFromName(cultureName);
    // A missing culture arrives here as a null string, and a document whose culture cannot be
    // determined is refused, since its numbers could be misread: "1,5" depends on the decimal
    // sign. The quoted name is cut to 64 characters to keep the message short.
    if (!culture)
        throw DocumentReadError(QStringLiteral("\"%1\" names no culture").arg(cultureName.left(64)));
    // Set before the loaders run, because they take the culture from the model rather than as an
    // argument.
    model.Culture = *culture;

    LoadPage(*document, model, options);
    LoadAppProperties(*document, model);
    LoadPeopleList(*document, model);

    // The last argument of readIndex is the highest index allowed, so this selection runs from 0
    // to 9 and the workbook column's below from 0 to 19.
    model.SelectedField = readIndex(*document, u"SelectedField", 9, model.Culture);
    model.FieldList =
        readNodes(*document, QStringLiteral("FieldNode"), DocumentModel::InitialFields(), loadNamed<Value::FieldVO>);

    model.SelectedCounter = readIndex(*document, u"SelectedCounter", 9, model.Culture);
    model.CounterList = readNodes(
        *document, QStringLiteral("CounterNode"), DocumentModel::InitialCounters(),
        [&](Value::CounterVO& counter, const XmlElement& node) { loadCounter(counter, node, model.Culture); });

    // Starts again from the initial columns, so headings from a workbook opened earlier do not
    // stay in the model.
    model.ExcelFirstRowRetrieveList = DocumentModel::InitialExcelColumns();
    model.SelectedExcelField = readIndex(*document, u"SelectedExcelField", 19, model.Culture);
    model.SelectedVariableFieldType = readIndex(*document, u"SelectedVariableFieldType", 2, model.Culture);
    model.ExcelList = readNodes(*document, QStringLiteral("ExcelNode"), DocumentModel::InitialExcelColumns(),
                                loadNamed<Value::ExcelVO>);

    // A document without a workbook resets the state, so that one belonging to an earlier document
    // is not carried over.
    if (const XmlElement* workbook = document->Find(u"ExcelFileOne"))
        WorkbookSection::LoadExcelFileOne(*workbook, model);
    else
        model.Workbook = WorkbookState{};

    // Missing sizes are replaced first, so that bound() reports what is truly out of range and not
    // what was merely absent. The measuring comes last, because it must see the model as a save
    // would write it, with substituted geometry and shortened texts.
    useDefaultTemplateForMissingGeometry(model);
    bound(model, options);
    refuseUnsavable(model, options.limits);
}

void LoadFile(const QString& path, DocumentModel& model, const ReadOptions& options)
{
    // The size limit is passed along, so a file that is too large is refused at this point and not
    // after it has been parsed.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, options.limits.maxBytes);
    if (!bytes) {
        // Said as the user can act on it.
        const QFileInfo info(path);
        // The reasons are tried from the broadest to the narrowest, as a path that does not exist
        // would also fail the tests after it. They only choose the wording: the read has already
        // failed, and if none of them fits, the general message at the end is used.
        if (path.isEmpty() || !info.exists())
            throw DocumentReadError(QStringLiteral("The file does not exist"));
        if (!info.isFile())
            throw DocumentReadError(QStringLiteral("It is not a file"));
        if (info.size() > options.limits.maxBytes)
            throw DocumentReadError(QStringLiteral("The file is larger than %1 bytes").arg(options.limits.maxBytes));
        if (!info.isReadable())
            throw DocumentReadError(QStringLiteral("The file may not be read (permission denied)"));
        throw DocumentReadError(QStringLiteral("The file cannot be read"));
    }
    LoadDocument(*bytes, model, options);
}

} // namespace Rad::Iviru::XCanvas::DocumentReader
