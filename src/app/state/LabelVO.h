#pragma once
// Geometry of one label of a label-sheet template.

#include "app/state/ValueObject.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::Value {

class LabelVO : public ValueObject {
public:
    LabelVO() = default;
    explicit LabelVO(QString units) : Units(std::move(units)) {}

    std::shared_ptr<LabelVO> Clone() const { return std::make_shared<LabelVO>(*this); }

    bool operator==(const LabelVO&) const = default;

    QString Units; // "IN" in the built-in templates
    double Width = 0;
    double Height = 0;
    double VerticalSpace = 0; // gaps between neighbouring labels
    double HorizontalSpace = 0;
    QString Layout; // "Portrait" or "Landscape"
};

} // namespace Rad::Iviru::Value
