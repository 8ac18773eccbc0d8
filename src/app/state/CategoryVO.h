#pragma once
// The template catalogue's grouping: categories and, within them, one sub-category per brand.

#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "app/state/ValueObject.h"

#include <QList>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {
class LabelDataGroup;
}

namespace Rad::Iviru::Value {

class SubCategoryVO : public ValueObject {
public:
    explicit SubCategoryVO(QString name) : SubCategoryName(std::move(name)) {}

    QString SubCategoryName;
    std::shared_ptr<XCanvas::Data::LabelDataGroup> LabelDataGroup; // set by the catalogue
    QList<std::shared_ptr<Value::PageVO>> PagesVO;
    QList<std::shared_ptr<Value::LabelVO>> LabelsVO;
};

class CategoryVO : public ValueObject {
public:
    explicit CategoryVO(QString name) : CategoryName(std::move(name)) {}

    QString CategoryName;
    QList<std::shared_ptr<SubCategoryVO>> SubCategories;
};

} // namespace Rad::Iviru::Value
