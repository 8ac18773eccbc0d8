#include "app/state/FieldVO.h"

namespace Rad::Iviru::Value {

namespace {
const QString namePrefix = QStringLiteral("Field : ");
}

QString FieldVO::Placeholder() const
{
    if (!Alias.isEmpty())
        return QLatin1Char('<') + Alias + QLatin1Char('>');
    // A damaged document may carry a shorter name; show what there is of the short name.
    return QLatin1Char('<') + Name.mid(namePrefix.size(), 3) + QLatin1Char('>');
}

QString FieldVO::GetNextValue()
{
    if (currentNum < 0 || currentNum >= currentValueList.size())
        return Placeholder();
    // Every label takes its own entry, so that values typed for later labels still count; an empty one takes
    // the value given for the rest.
    const QString value = currentValueList.at(currentNum).trimmed();
    ++currentNum;
    Initial = false;
    return value.isEmpty() && !overrideValue.isEmpty() ? overrideValue : value;
}

void FieldVO::Init()
{
    Initial = true;
    currentNum = 0;
}

std::shared_ptr<FieldVO> FieldVO::Clone() const
{
    auto copy = std::make_shared<FieldVO>();
    copy->Name = Name;
    copy->Alias = Alias;
    copy->overrideValue = overrideValue;
    copy->currentValueList = currentValueList;
    return copy;
}

void FieldVO::SetNumLabelList(int count)
{
    Initial = true;
    currentNum = 0;
    currentValueList = QStringList();
    for (int i = 0; i < count; ++i)
        currentValueList.append(QStringLiteral(""));
}

void FieldVO::ClearList()
{
    currentNum = 0;
    currentValueList = QStringList();
    overrideValue = QStringLiteral("");
}

QString FieldVO::GetValue(int index) const
{
    if (index < 0 || index >= currentValueList.size())
        return QString();
    return currentValueList.at(index);
}

void FieldVO::SetValue(int index, const QString& value)
{
    if (index >= 0 && index < currentValueList.size())
        currentValueList[index] = value;
}

} // namespace Rad::Iviru::Value
