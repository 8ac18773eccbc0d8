#pragma once
// A free field: the user types one value per label at print time, optionally one value for all the rest.

#include "app/state/ValueObject.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Rad::Iviru::Value {

class FieldVO : public ValueObject {
public:
    // The value of the next label; "<F01>" or "<alias>" while no value has been given for it.
    QString GetNextValue();
    void Init();
    // A copy of the definition with its values, rewound.
    std::shared_ptr<FieldVO> Clone() const;
    // Makes room for `count` values, all empty, and rewinds.
    void SetNumLabelList(int count);
    void ClearList();
    // Outside the list GetValue gives the empty text and SetValue does nothing.
    QString GetValue(int index) const;
    void SetValue(int index, const QString& value);

    QString currentValue;
    QString overrideValue = QStringLiteral(""); // taken for every later label whose own value is empty
    QStringList currentValueList;
    int currentNum = 0; // index of the next value
    bool Initial = true; // no value taken since the last rewind
    QString Name; // "Field : F01" ... "Field : F10"
    QString Alias = QStringLiteral("");

private:
    // The text shown for a label that has no value.
    QString Placeholder() const;
};

} // namespace Rad::Iviru::Value
