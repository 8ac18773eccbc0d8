/*
 * Turns the rows of the built-in table into the template catalogue. The constructor loads the
 * rows, then one pass collects the categories and a second creates a group per category and brand
 * and fills it with items. The same groups are reachable through the category tree and through
 * _allGroups. Units and number culture are read from the application state during the build, so
 * the size titles keep them until ResetDataSource builds a new catalogue.
 */
#include "templates/LabelDataSource.h"

#include "app/state/XSingleton.h"
#include "templates/LabelTemplateTable.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Rad::Iviru::XCanvas::Data {

using Column = LabelTemplateTable::Column;

namespace {

const QString ItemImagePath = QStringLiteral("Assets/LightGray.png");

// Numbers of the table are written in the invariant form and read with the C locale itself, leaving the
// application's number culture alone. The table is ours and every cell reads; a cell that did not would count
// as 0.
double ReadLength(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0.0;
}

int ReadCount(const QString& text)
{
    bool ok = false;
    const int value = QLocale::c().toInt(text, &ok);
    return ok ? value : 0;
}

// General number format: up to 15 significant digits, no trailing zeros, the culture's decimal separator.
// Only the separator comes from the culture: the digits stay 0 to 9 even where the culture has digits of
// its own.
QString GeneralNumber(double value, const QLocale& culture)
{
    // Formatting with the C locale first guarantees a point to replace: 8.5 becomes "8.5", and
    // then "8,5" for a culture with a decimal comma. Fifteen digits also hide binary rounding
    // noise.
    QString text = QLocale::c().toString(value, 'g', 15);
    text.replace(QLatin1Char('.'), culture.decimalPoint());
    return text;
}

double Centimetres(double inches)
{
    // Two decimals, halves away from zero.
    return std::round(inches * 2.54 * 100.0) / 100.0;
}

// The comparison is exact and case-sensitive; any other media text, including an empty one, counts
// as portrait.
bool IsLandscapeMedia(const QString& media)
{
    return media == QLatin1String("contiroll-landscape") || media == QLatin1String("diecutroll-landscape")
           || media == QLatin1String("landscape");
}

} // namespace

// The table is loaded in the initializer list because the setup call in the body reads it.
LabelDataSource::LabelDataSource() : labelTemplates(LabelTemplateTable::Load())
{
    SetupCategoriesAndSubCategories();
}

QString LabelDataSource::SizeTitle(double width, double height, const QString& units, const QLocale& culture)
{
    // A sheet of 8.5 by 11 inches gives "21.59 x 27.94" here and "8.5x11" below. The centimetre
    // form has blanks around the x, the inch form has none.
    if (units == QLatin1String("Centimeters"))
        return GeneralNumber(Centimetres(width), culture) + QStringLiteral(" x ")
               + GeneralNumber(Centimetres(height), culture);
    return GeneralNumber(width, culture) + QLatin1Char('x') + GeneralNumber(height, culture);
}

void LabelDataSource::SetupCategoriesAndSubCategories()
{
    const Util::XSingleton& state = Util::XSingleton::Instance();

    // Categories are listed in the order in which the table first mentions them.
    for (const QStringList& row : labelTemplates) {
        const QString& name = row[Column::Category];
        const bool known = std::any_of(categories.cbegin(), categories.cend(),
                                       [&](const auto& category) { return category->CategoryName == name; });
        if (!known)
            categories.append(std::make_shared<Value::CategoryVO>(name));
    }

    // The whole table is scanned once per category, so the groups of one category stand together
    // in _allGroups even if its rows are scattered. Within a group, items keep table order.
    for (const auto& category : categories) {
        for (const QStringList& row : labelTemplates) {
            if (row[Column::Category] != category->CategoryName)
                continue;
            const QString& brand = row[Column::Brand];
            // Brands are searched within the current category only, so a brand that occurs in two
            // categories gets a group in each.
            std::shared_ptr<Value::SubCategoryVO> subCategory;
            for (const auto& candidate : category->SubCategories) {
                if (candidate->SubCategoryName == brand) {
                    subCategory = candidate;
                    break;
                }
            }
            if (!subCategory) {
                subCategory = std::make_shared<Value::SubCategoryVO>(brand);
                // The group's identifier is the category name directly followed by the brand, with
                // no separator; GetGroup must be given exactly that text.
                subCategory->LabelDataGroup = std::make_shared<LabelDataGroup>(category->CategoryName + brand);
                category->SubCategories.append(subCategory);
                // The subcategory and the list share one group object, so items added below show
                // up in both.
                _allGroups.Add(subCategory->LabelDataGroup);
            }

            // Lengths stay in inches whatever units the user chose; only the titles are converted.
            auto page = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
            page->ProductName = row[Column::ProductName];
            page->ProductDescription = row[Column::Description];
            page->Width = ReadLength(row[Column::PageWidth]);
            page->Height = ReadLength(row[Column::PageHeight]);
            page->Rows = ReadCount(row[Column::Rows]);
            page->Columns = ReadCount(row[Column::Columns]);
            page->LeftMargin = ReadLength(row[Column::LeftMargin]);
            page->TopMargin = ReadLength(row[Column::TopMargin]);
            page->Media = row[Column::Media];

            auto label = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
            label->Width = ReadLength(row[Column::LabelWidth]);
            label->Height = ReadLength(row[Column::LabelHeight]);
            label->HorizontalSpace = ReadLength(row[Column::HorizontalSpace]);
            label->VerticalSpace = ReadLength(row[Column::VerticalSpace]);
            // The layout is derived from the media cell, not from comparing width with height.
            label->Layout =
                IsLandscapeMedia(row[Column::Media]) ? QStringLiteral("Landscape") : QStringLiteral("Portrait");

            const QString pageTitle = SizeTitle(page->Width, page->Height, state.Units, state.systemprovider);
            const QString labelTitle = SizeTitle(label->Width, label->Height, state.Units, state.systemprovider);
            const auto& group = subCategory->LabelDataGroup;
            // The product name doubles as the identifier that GetItem looks for, blanks included.
            // The item clones page and label, so the two local objects end with this pass of the
            // loop.
            group->Items().Add(std::make_shared<LabelDataItem>(row[Column::ProductName], row[Column::ProductName],
                                                               row[Column::Description], pageTitle, labelTitle,
                                                               ItemImagePath, page, label, group));
        }
    }
}

std::shared_ptr<LabelDataSource::CategoryList> LabelDataSource::GetCategories()
{
    const auto source = Instance();
    // The returned pointer addresses the list but shares ownership of the whole catalogue, which
    // keeps the list alive after a reset.
    return {source, &source->categories};
}

void LabelDataSource::ResetDataSource()
{
    // Everything is built before the one store that replaces the instance.
    auto rebuilt = std::make_shared<LabelDataSource>();
    // If building throws, this store is not reached and the former catalogue stays in place.
    // Otherwise the former one is released here and lives on only while a caller still holds it.
    Stored() = std::move(rebuilt);
}

} // namespace Rad::Iviru::XCanvas::Data
