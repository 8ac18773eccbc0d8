#pragma once
// A counter variable: steps by a fixed amount per label within a rollover range, formatted to a length with
// padding, prefix and suffix.

#include "app/state/ValueObject.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::Value {

class CounterVO : public ValueObject {
public:
    enum class StepOperationEnum : qint32 { Increment = 0, Decrement = 1 };
    enum class PadTypeEnum : qint32 { Zeros = 0, Space = 1, Custom = 2, None = 3 };

    // The lengths the panel offers; a stored length outside them (from a document) is clamped.
    static constexpr qint64 MinLength = 1;
    static constexpr qint64 MaxLength = 12;
    static qint64 ClampedLength(qint64 length);
    // Upper bound on the fill text put in front of one value, whatever the custom fill is.
    static constexpr qsizetype MaxFillText = 4096;

    // The value of the next label: the current value on the first call after Init, else one step on.
    QString GetNextValue();
    // Rewinds to Start.
    void Init();
    // A copy of the definition that starts rewound.
    std::shared_ptr<CounterVO> Clone() const;

    qint64 currentValue = 0;
    bool Initial = true; // the next GetNextValue returns currentValue without stepping
    QString Name; // "Counter : C01" ... "Counter : C10"
    QString Alias = QStringLiteral("");
    qint64 Start = 1;
    qint64 Step = 1;
    StepOperationEnum StepOperation = StepOperationEnum::Increment;
    QString Prefix = QStringLiteral("");
    QString Suffix = QStringLiteral("");
    qint64 Length = 5; // minimum characters of the number, without prefix and suffix
    PadTypeEnum PadType = PadTypeEnum::Zeros;
    QString CustomPadChar = QStringLiteral(""); // fill text for Custom; repeated whole, after a minus sign
    qint64 RolloverMin = 1;
    qint64 RolloverMax = 99999;

private:
    void Advance();
    QString FillText() const;
};

} // namespace Rad::Iviru::Value
