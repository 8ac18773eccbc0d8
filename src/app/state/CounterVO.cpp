#include "app/state/CounterVO.h"

#include <algorithm>

namespace Rad::Iviru::Value {

QString CounterVO::GetNextValue()
{
    if (Initial)
        Initial = false;
    else
        Advance();

    QString text = QString::number(currentValue);
    const qint64 length = ClampedLength(Length);
    if (text.size() < length) {
        const QString fill = FillText();
        if (!fill.isEmpty()) {
            // A count of fills, so an empty or long fill text cannot loop; bounded whatever the fill is.
            const qsizetype repeats = std::min<qsizetype>(length - text.size(), MaxFillText / fill.size());
            // Zeros and a custom fill stand for digits and go after the sign ("-005"); spaces right-align the
            // whole number ("  -5").
            const qsizetype at = (currentValue < 0 && PadType != PadTypeEnum::Space) ? 1 : 0;
            text.insert(at, fill.repeated(repeats));
        }
    }
    return Prefix + text + Suffix;
}

void CounterVO::Advance()
{
    // A step past either 64-bit edge counts as passing the range end of the counting direction, so the
    // counter rolls over instead of overflowing (or wrapping to the far end of the 64-bit range).
    qint64 next = 0;
    if (StepOperation == StepOperationEnum::Decrement) {
        const bool overflow = __builtin_sub_overflow(currentValue, Step, &next);
        currentValue = (overflow || next < RolloverMin) ? RolloverMax : next;
    } else {
        const bool overflow = __builtin_add_overflow(currentValue, Step, &next);
        currentValue = (overflow || next > RolloverMax) ? RolloverMin : next;
    }
}

QString CounterVO::FillText() const
{
    switch (PadType) {
    case PadTypeEnum::Space: return QStringLiteral(" ");
    case PadTypeEnum::None: return QString();
    case PadTypeEnum::Custom: return CustomPadChar;
    case PadTypeEnum::Zeros: break;
    }
    return QStringLiteral("0"); // Zeros, and any value a document may carry beyond the known ones
}

qint64 CounterVO::ClampedLength(qint64 length)
{
    return std::clamp(length, MinLength, MaxLength);
}

void CounterVO::Init()
{
    currentValue = Start;
    Initial = true;
}

std::shared_ptr<CounterVO> CounterVO::Clone() const
{
    auto copy = std::make_shared<CounterVO>(*this);
    copy->Initial = true;
    return copy;
}

} // namespace Rad::Iviru::Value
