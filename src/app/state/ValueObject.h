#pragma once
// Base of the value objects: a property-changed event. The value objects' own properties are plain stored
// values and raise nothing; the event is there for the classes that choose to raise it.

#include "app/state/PropertyChangedEvent.h"

namespace Rad::Iviru::Value {

class ValueObject {
public:
    using PropertyChangedHandler = PropertyChangedEvent<ValueObject>::Handler;
    using HandlerId = PropertyChangedEvent<ValueObject>::HandlerId;

    ValueObject() = default;
    ValueObject(const ValueObject&) = default;
    ValueObject& operator=(const ValueObject&) = default;
    virtual ~ValueObject();

    // Subscribers are not part of an object's value.
    bool operator==(const ValueObject&) const { return true; }

    HandlerId AddPropertyChanged(PropertyChangedHandler handler) { return PropertyChanged.Add(std::move(handler)); }
    void RemovePropertyChanged(HandlerId id) { PropertyChanged.Remove(id); }

    void RaisePropertyChanged(const QString& propertyName) { PropertyChanged.Raise(*this, propertyName); }

    PropertyChangedEvent<ValueObject> PropertyChanged;
};

} // namespace Rad::Iviru::Value
