#pragma once
// Sheet geometry of a label-sheet template.

#include "app/state/ValueObject.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::Value {

class PageVO : public ValueObject {
public:
    PageVO() = default;
    explicit PageVO(QString units) : Units(std::move(units)) {}

    std::shared_ptr<PageVO> Clone() const { return std::make_shared<PageVO>(*this); }

    bool operator==(const PageVO&) const = default;

    QString Units; // "IN" in the built-in templates
    QString ProductName;
    QString ProductDescription;
    QString Media;
    double Width = 0;
    double Height = 0;
    double TopMargin = 0; // page edge to the first label
    double LeftMargin = 0;
    int Columns = 0;
    int Rows = 0;
};

} // namespace Rad::Iviru::Value
