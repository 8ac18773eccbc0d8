#pragma once
// The preview's three number boxes as plain values, for benchmarks that lay out sheets without a page.

#include "printing/LabelSheets.h"

namespace benchsupport {

class NumberBoxValues : public Rad::Iviru::XCanvas::NumberBoxes {
public:
    bool Exist() const override { return true; }
    QString StartText() const override { return start; }
    QString LabelText() const override { return labels; }
    QString CopyText() const override { return copies; }
    void Write(const std::optional<QString>& s, const std::optional<QString>& l,
               const std::optional<QString>& c) override
    {
        start = s.value_or(start);
        labels = l.value_or(labels);
        copies = c.value_or(copies);
    }
    QString start = QStringLiteral("1"), labels = QStringLiteral("1"), copies = QStringLiteral("1");
};

} // namespace benchsupport
