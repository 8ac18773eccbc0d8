// Variable data of object texts: the placeholders shown in the designer and the per-label values.

#include "canvas/XShape.h"

#include "app/state/XSingleton.h"

#include <QLatin1String>

#include <array>
#include <type_traits>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// The numbered kinds, in the order in which placeholders test them.
enum class Kind { Field, Counter, Excel };

struct NumberedName {
    QString name;
    QString shortName; // "F01", "C01", "ECL01" ...
    Kind kind;
    int number; // 1-based
};

const QList<NumberedName>& numberedNames()
{
    static const QList<NumberedName> names = [] {
        QList<NumberedName> list;
        const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        for (int n = 1; n <= 10; ++n)
            list.append({XSingleton::FieldName(n), QStringLiteral("F") + twoDigits(n), Kind::Field, n});
        for (int n = 1; n <= 10; ++n)
            list.append({XSingleton::CounterName(n), QStringLiteral("C") + twoDigits(n), Kind::Counter, n});
        for (int n = 1; n <= 20; ++n)
            list.append({XSingleton::ExcelColumnName(n), QStringLiteral("ECL") + twoDigits(n), Kind::Excel, n});
        return list;
    }();
    return names;
}

struct ContactItem {
    QLatin1String name;
    QLatin1String placeholder;
    QString Value::PeopleVO::*field;
};

using P = Value::PeopleVO;
constexpr std::array<ContactItem, 16> contactItems{{
    {QLatin1String("Contact : Name"), QLatin1String("<Name>"), &P::Name},
    {QLatin1String("Contact : Personal Email"), QLatin1String("<Per. Email>"), &P::PersonalEmail},
    {QLatin1String("Contact : Work Email"), QLatin1String("<Work Email>"), &P::WorkEmail},
    {QLatin1String("Contact : Mobile Phone"), QLatin1String("<Mobile Phone>"), &P::MobilePhone},
    {QLatin1String("Contact : Home Phone"), QLatin1String("<Home Phone>"), &P::HomePhone},
    {QLatin1String("Contact : Work Phone"), QLatin1String("<Work Phone>"), &P::WorkPhone},
    {QLatin1String("Contact : Home Address Street"), QLatin1String("<Home Street>"), &P::HomeStreet},
    {QLatin1String("Contact : Home Address City"), QLatin1String("<Home City>"), &P::HomeCity},
    {QLatin1String("Contact : Home Address State/Province"), QLatin1String("<Home State>"), &P::HomeState},
    {QLatin1String("Contact : Home Address ZIP/Postal Code"), QLatin1String("<Home ZIP>"), &P::HomeZIP},
    {QLatin1String("Contact : Home Address Country/Region"), QLatin1String("<Home Country>"), &P::HomeCountry},
    {QLatin1String("Contact : Work Address Street"), QLatin1String("<Work Street>"), &P::WorkStreet},
    {QLatin1String("Contact : Work Address City"), QLatin1String("<Work City>"), &P::WorkCity},
    {QLatin1String("Contact : Work Address State/Province"), QLatin1String("<Work State>"), &P::WorkState},
    {QLatin1String("Contact : Work Address ZIP/Postal Code"), QLatin1String("<Work ZIP>"), &P::WorkZIP},
    {QLatin1String("Contact : Work Address Country/Region"), QLatin1String("<Work Country>"), &P::WorkCountry},
}};

const ContactItem* contactItem(const QString& name)
{
    for (const ContactItem& item : contactItems)
        if (name == item.name)
            return &item;
    return nullptr;
}

// Entry `number` (1-based) of a list of variables; null when a damaged state holds fewer.
template <typename VO> std::shared_ptr<VO> entry(const QList<std::shared_ptr<VO>>& list, int number)
{
    return number >= 1 && number <= list.size() ? list.at(number - 1) : nullptr;
}

// The number written in the two characters at `at`; 0 when they are missing or are no number.
int numberAt(const QString& name, qsizetype at)
{
    const QString digits = name.mid(at, 2);
    bool ok = false;
    const int number = digits.size() == 2 ? digits.toInt(&ok) : 0;
    return ok ? number : 0;
}

QString alias(const XSingleton& state, Kind kind, int number)
{
    switch (kind) {
    case Kind::Field:
        if (const auto field = entry(state.FieldList, number))
            return field->Alias;
        break;
    case Kind::Counter:
        if (const auto counter = entry(state.CounterList, number))
            return counter->Alias;
        break;
    case Kind::Excel:
        if (const auto column = entry(state.ExcelList, number))
            return column->Alias;
        break;
    }
    return QString();
}

QString framed(const QString& text)
{
    return QLatin1Char('<') + text + QLatin1Char('>');
}

// The next value of the object's copy of a field, counter or column. A restart takes a new copy of entry
// `number`; a number that reaches no variable (only a damaged document has one) gives the empty text and
// leaves the restart pending.
template <typename VO>
bool restart(bool& startFresh, std::shared_ptr<VO>& copy, const QList<std::shared_ptr<VO>>& list, int number)
{
    if (!startFresh)
        return true;
    const std::shared_ptr<VO> shared = entry(list, number);
    if (!shared)
        return false;
    // A run starts a free field's shared entry over as well as the object's copy.
    if constexpr (std::is_same_v<VO, Value::FieldVO>)
        shared->Init();
    copy = shared->Clone();
    copy->Init();
    startFresh = false;
    return true;
}

template <typename VO>
QString nextValue(bool& startFresh, std::shared_ptr<VO>& copy, const QList<std::shared_ptr<VO>>& list, int number)
{
    if (!restart(startFresh, copy, list, number))
        return QStringLiteral("");
    return copy ? copy->GetNextValue() : QStringLiteral("");
}

// A copy that steps apart from the one it was made from.
template <typename VO> std::shared_ptr<VO> detached(const std::shared_ptr<VO>& copy)
{
    return copy ? std::make_shared<VO>(*copy) : nullptr;
}

// The first value of a fresh copy of entry `number`; the shared entry is left as it is.
template <typename VO> QString firstValue(const QList<std::shared_ptr<VO>>& list, int number)
{
    const std::shared_ptr<VO> shared = entry(list, number);
    if (!shared)
        return QStringLiteral("");
    std::shared_ptr<VO> copy = shared->Clone();
    if (!copy)
        return QStringLiteral("");
    copy->Init();
    return copy->GetNextValue();
}

bool hasWorksheet(const XSingleton& state)
{
    return state.ExcelFileOne && !state.ExcelFileOne->SelectedWorkSheetName.isEmpty();
}

} // namespace

QString XShape::GetVariableShortName(const std::shared_ptr<Value::TextTypeVO>& textType) const
{
    const QString name = textType ? textType->Name : QString();
    const XSingleton& state = XSingleton::Instance();

    // A longer display form of a numbered name counts as that name.
    for (const NumberedName& numbered : numberedNames()) {
        if (!name.startsWith(numbered.name))
            continue;
        const QString currentAlias = alias(state, numbered.kind, numbered.number);
        return framed(currentAlias.isEmpty() ? numbered.shortName : currentAlias);
    }
    if (const ContactItem* item = contactItem(name))
        return item->placeholder;
    return QStringLiteral("");
}

QString XShape::GetVariableData(const std::shared_ptr<Value::TextTypeVO>& textType)
{
    const QString name = textType ? textType->Name : QString();
    XSingleton& state = XSingleton::Instance();

    if (name.size() >= 10 && name.startsWith(QLatin1String("Field")))
        return nextValue(StartFreshField, fieldVO, state.FieldList, numberAt(name, 9));
    if (name.size() >= 13 && name.startsWith(QLatin1String("Counter")))
        return nextValue(StartFreshCounter, counterVO, state.CounterList, numberAt(name, 11));
    if (name.size() >= 23 && name.startsWith(QLatin1String("Excel Column"))) {
        // Without a worksheet the column shows its placeholder and the restart waits for one.
        if (!hasWorksheet(state))
            return GetVariableShortName(textType);
        return nextValue(StartFreshExcel, excelVO, state.ExcelList, XSingleton::ExcelColumnNumber(name).value_or(0));
    }

    // Every other name, an unknown one too, steps the contact walk.
    if (StartFreshContact) {
        peopleEnumerator.Restart(state.PeopleList);
        peopleEnumerator.MoveNext(state.PeopleList);
        StartFreshContact = false;
    } else {
        // A list changed since the restart keeps the walk on its contact until the next restart.
        peopleEnumerator.MoveNext(state.PeopleList);
    }

    const std::shared_ptr<Value::PeopleVO>& contact = peopleEnumerator.Current();
    if (!contact)
        return GetVariableShortName(textType);
    const ContactItem* item = contactItem(name);
    if (!item)
        return QStringLiteral("");
    const QString& value = (*contact).*(item->field);
    return value.isNull() ? QStringLiteral("") : value;
}

QString XShape::FirstVariableValue(const std::shared_ptr<Value::TextTypeVO>& textType) const
{
    const QString name = textType ? textType->Name : QString();
    const XSingleton& state = XSingleton::Instance();
    if (name.size() >= 10 && name.startsWith(QLatin1String("Field")))
        return firstValue(state.FieldList, numberAt(name, 9));
    if (name.size() >= 13 && name.startsWith(QLatin1String("Counter")))
        return firstValue(state.CounterList, numberAt(name, 11));
    if (name.size() >= 23 && name.startsWith(QLatin1String("Excel Column")))
        return hasWorksheet(state) ? firstValue(state.ExcelList, numberAt(name, 13)) : QString();
    if (state.PeopleList.isEmpty() || !state.PeopleList.constFirst())
        return QString();
    const ContactItem* item = contactItem(name);
    if (!item)
        return QStringLiteral("");
    const QString& value = (*state.PeopleList.constFirst()).*(item->field);
    return value.isNull() ? QStringLiteral("") : value;
}

XShape::VariableDataMark XShape::MarkVariableData()
{
    const QString name = TextType ? TextType->Name : QString();
    XSingleton& state = XSingleton::Instance();
    // The same choice of kind as GetVariableData, restarting only what that would restart.
    if (name.size() >= 10 && name.startsWith(QLatin1String("Field")))
        restart(StartFreshField, fieldVO, state.FieldList, numberAt(name, 9));
    else if (name.size() >= 13 && name.startsWith(QLatin1String("Counter")))
        restart(StartFreshCounter, counterVO, state.CounterList, numberAt(name, 11));
    else if (name.size() >= 23 && name.startsWith(QLatin1String("Excel Column"))) {
        if (hasWorksheet(state))
            restart(StartFreshExcel, excelVO, state.ExcelList, XSingleton::ExcelColumnNumber(name).value_or(0));
    } else if (StartFreshContact && contactItem(name)) {
        // A restarted walk stands before its first contact, where the next label's step takes it.
        peopleEnumerator.Restart(state.PeopleList);
        StartFreshContact = false;
    }
    return {StartFreshContact, StartFreshCounter,   StartFreshField,   StartFreshExcel,
            peopleEnumerator,  detached(counterVO), detached(excelVO), detached(fieldVO)};
}

void XShape::ResumeVariableData(const VariableDataMark& mark)
{
    StartFreshContact = mark.startFreshContact;
    StartFreshCounter = mark.startFreshCounter;
    StartFreshField = mark.startFreshField;
    StartFreshExcel = mark.startFreshExcel;
    peopleEnumerator = mark.people;
    counterVO = detached(mark.counter);
    excelVO = detached(mark.excel);
    fieldVO = detached(mark.field);
}

} // namespace Rad::Iviru::XCanvas
