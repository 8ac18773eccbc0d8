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
    const qint64 length = std::min(Length, MaxPaddedLength);
    if (text.size() < length) {
        const QString fill = FillText();
        if (!fill.isEmpty()) {
            const qsizetype repeats = std::min<qsizetype>(length - text.size(), MaxFillText / fill.size());
            text.prepend(fill.repeated(repeats));
        }
    }
    return Prefix + text + Suffix;
}

void CounterVO::Advance()
{
    // A step past the 64-bit edge in the counting direction counts as passing the range end, so the counter
    // rolls over instead of overflowing. A negative step can pass the other edge; that wraps modulo 2^64 and
    // the wrapped value meets the same range test as any other.
    qint64 next = 0;
    if (StepOperation == StepOperationEnum::Decrement) {
        const bool overflow = __builtin_sub_overflow(currentValue, Step, &next);
        currentValue = ((overflow && Step > 0) || next < RolloverMin) ? RolloverMax : next;
    } else {
        const bool overflow = __builtin_add_overflow(currentValue, Step, &next);
        currentValue = ((overflow && Step > 0) || next > RolloverMax) ? RolloverMin : next;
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
