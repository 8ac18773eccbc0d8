#pragma once
// Helpers for tests of the variable-data value objects.

#include <QStringList>

// The next `count` values of a counter, field or spreadsheet column, one per label.
template <typename Variable> QStringList takeValues(Variable& variable, int count)
{
    QStringList values;
    for (int label = 0; label < count; ++label)
        values.append(variable.GetNextValue());
    return values;
}
