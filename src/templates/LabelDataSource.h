#pragma once
// The catalogue of built-in label-sheet templates: three categories, one group per category and brand, one
// item per row of the built-in table, with size titles in the units chosen when it was built.

#include "app/state/CategoryVO.h"
#include "templates/CatalogueSource.h"
#include "templates/LabelDataGroup.h"
#include "templates/LabelDataItem.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

class LabelDataSource : public CatalogueSource<LabelDataSource, LabelDataGroup, LabelDataItem> {
public:
    using CategoryList = QList<std::shared_ptr<Value::CategoryVO>>;

    // Builds a complete catalogue from the built-in table. The application uses the one instance that the
    // static operations build and share.
    LabelDataSource();
    LabelDataSource(const LabelDataSource&) = delete;
    LabelDataSource& operator=(const LabelDataSource&) = delete;

    // GetGroups, GetGroup and GetItem come with the catalogue base, which builds the instance on first use.
    // The live list of categories; it stays valid after a rebuild, detached from the new catalogue.
    static std::shared_ptr<CategoryList> GetCategories();
    // Builds a new catalogue, then makes it the instance.
    static void ResetDataSource();

    const CategoryList& Categories() const { return categories; }

    // The size title of a sheet or label, in the units chosen by `units` ("Centimeters" or anything else for
    // inches), with the decimal separator of `culture`.
    static QString SizeTitle(double width, double height, const QString& units, const QLocale& culture);

private:
    void SetupCategoriesAndSubCategories();

    CategoryList categories;
    QList<QStringList> labelTemplates;
};

} // namespace Rad::Iviru::XCanvas::Data
