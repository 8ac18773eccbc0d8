#pragma once
// Base of the template catalogue's data items: a property-changed event and a setter that raises it only
// when the value really changes.

#include "app/state/PropertyChangedEvent.h"

#include <utility>

namespace Rad::Iviru::XCanvas::Common {

class BindableBase {
public:
    using PropertyChangedHandler = Value::PropertyChangedEvent<BindableBase>::Handler;
    using HandlerId = Value::PropertyChangedEvent<BindableBase>::HandlerId;

    BindableBase() = default;
    BindableBase(const BindableBase&) = default;
    BindableBase& operator=(const BindableBase&) = default;
    virtual ~BindableBase();

    HandlerId AddPropertyChanged(PropertyChangedHandler handler) { return PropertyChanged.Add(std::move(handler)); }
    void RemovePropertyChanged(HandlerId id) { PropertyChanged.Remove(id); }

    // Stores `value` and raises the event, unless the stored value already equals it. Returns whether it stored.
    template <typename T, typename U> bool SetProperty(T& storage, U&& value, const QString& propertyName)
    {
        if (SameValue(storage, value))
            return false;
        storage = std::forward<U>(value);
        OnPropertyChanged(propertyName);
        return true;
    }

    void OnPropertyChanged(const QString& propertyName) { PropertyChanged.Raise(*this, propertyName); }

    Value::PropertyChangedEvent<BindableBase> PropertyChanged;

private:
    template <typename T, typename U> static bool SameValue(const T& a, const U& b) { return a == b; }
    // QString's == treats null and empty as equal; an absent text and an empty one are different values.
    static bool SameValue(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
};

} // namespace Rad::Iviru::XCanvas::Common
