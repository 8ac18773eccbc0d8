#pragma once
// Value converters for bindings: a truth value to a visibility and back, and a truth value to its negation.

#include <QVariant>

namespace Rad::Iviru::XCanvas::Common {

enum class Visibility : int { Visible = 0, Collapsed = 1 };

class BooleanNegationConverter {
public:
    // A truth value gives its negation; anything else, no value included, gives true. Both ways alike.
    static QVariant Convert(const QVariant& value);
    static QVariant ConvertBack(const QVariant& value) { return Convert(value); }
};

} // namespace Rad::Iviru::XCanvas::Common

namespace App1::Common {

using Rad::Iviru::XCanvas::Common::Visibility;

class BooleanToVisibilityConverter {
public:
    // Visible for the truth value true; Collapsed for anything else.
    static QVariant Convert(const QVariant& value);
    // true for Visible; false for anything else.
    static QVariant ConvertBack(const QVariant& value);
};

} // namespace App1::Common
