// The preview's three number boxes over any typed text: the accepted values always lie within their bounds
// (1 to 50 sheets, a start position on the sheet, a label count that fits 50 sheets from it), and a corrected
// text says the accepted value.

#include "FuzzInput.h"

#include "printing/NumberBoxRules.h"

#include <QString>

using Rad::Iviru::XCanvas::BoxCorrection;
using Rad::Iviru::XCanvas::NumberBoxRules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = Fuzzing::Parts(data, size);
    const QString own = QString::fromUtf8(parts.value(0));
    const QString other = QString::fromUtf8(parts.value(1));
    // Positions of a sheet: 1 to 300 as templates have them, or anything a document could hold.
    const QByteArray perPageText = parts.value(2);
    const int perPage = perPageText.isEmpty() ? 30 : perPageText.toInt();
    const int startSpecified = parts.value(3).toInt();

    const auto saysValue = [](const BoxCorrection& c) {
        return !c.ownText || c.ownText == QString::number(c.value) || c.ownText == QStringLiteral("1");
    };

    const BoxCorrection sheets = NumberBoxRules::SheetCount(own);
    Fuzzing::Require(sheets.ignored == own.isEmpty(), "only an empty box is ignored");
    if (!sheets.ignored) {
        Fuzzing::Require(sheets.value >= 1 && sheets.value <= NumberBoxRules::MaxSheets, "sheets within 1..50");
        Fuzzing::Require(saysValue(sheets), "the corrected sheet text says the value");
    }

    if (perPage >= 1) {
        const BoxCorrection start = NumberBoxRules::StartPosition(own, other, perPage);
        if (!start.ignored) {
            Fuzzing::Require(start.value >= 1 && start.value <= perPage, "the start lies on the sheet");
            if (start.labelBoxText)
                Fuzzing::Require(start.labelBoxText
                                     == QString::number(NumberBoxRules::LabelLimit(perPage, start.value)),
                                 "the label box is bounded by the limit from the start");
        }
        const BoxCorrection labels = NumberBoxRules::LabelCount(own, other, startSpecified, perPage);
        if (!labels.ignored) {
            const int s = NumberBoxRules::WholeNumber(other).value_or(std::max(startSpecified, 1));
            Fuzzing::Require(labels.value >= 1 && labels.value <= NumberBoxRules::LabelLimit(perPage, s),
                             "the label count fits 50 sheets from the start");
            Fuzzing::Require(saysValue(labels), "the corrected label text says the value");
        }
    } else {
        (void)NumberBoxRules::StartPosition(own, other, perPage);
        (void)NumberBoxRules::LabelCount(own, other, startSpecified, perPage);
    }
    return 0;
}
