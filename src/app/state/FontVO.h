#pragma once
// Font catalogue entries, and the entries of the text panel's font category list.

#include "app/state/ValueObject.h"

#include <QList>
#include <QString>

#include <memory>

namespace Rad::Iviru::Value {

class FontVO : public ValueObject {
public:
    // Culture-aware, case-sensitive order of the names. Throws std::invalid_argument when `other` is not a FontVO.
    int CompareTo(const ValueObject* other) const;

    bool operator==(const FontVO&) const = default;

    QString Name; // as shown
    QString ActualName; // family or registered name
    QString Description;
    QString FileType; // extension of the font file
};

class FontCategoryVO : public ValueObject {
public:
    // As FontVO::CompareTo, for FontCategoryVO.
    int CompareTo(const ValueObject* other) const;

    bool operator==(const FontCategoryVO&) const = default;

    QString Name;
    QString ActualName;
    QString Description;
    QString FileType;
};

// The barcode panel's list of fonts.
class FontList : public ValueObject {
public:
    QList<std::shared_ptr<FontVO>> FontItems;
};

} // namespace Rad::Iviru::Value
