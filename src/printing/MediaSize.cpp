/*
 * Finds the paper for a sheet in two steps: the measurements decide first, and only when they
 * match neither Letter nor A4 is the product name looked up in a fixed table. A name outside the
 * table gives no size.
 */
#include "printing/MediaSize.h"

#include <QHash>
#include <QSizeF>

namespace Rad::Iviru::XCanvas {

namespace {

const QHash<QString, QPageSize>& byName()
{
    // Qt has no ids for the three smallest C envelopes; they are given in millimetres.
    const auto mm = [](double w, double h, const char* name) {
        // ExactMatch keeps Qt from replacing the given size by a standard one that is merely
        // close.
        return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString::fromLatin1(name), QPageSize::ExactMatch);
    };
    // Built on the first call and kept. The keys are lower case because the lookup lowers the
    // product name before it searches; a key with a capital would never be found.
    static const QHash<QString, QPageSize> table{
        {QStringLiteral("a3 size"), QPageSize(QPageSize::A3)},
        {QStringLiteral("a4 size"), QPageSize(QPageSize::A4)},
        {QStringLiteral("a5 size"), QPageSize(QPageSize::A5)},
        {QStringLiteral("a6 size"), QPageSize(QPageSize::A6)},
        {QStringLiteral("a7 size"), QPageSize(QPageSize::A7)},
        {QStringLiteral("a8 size"), QPageSize(QPageSize::A8)},
        {QStringLiteral("a9 size"), QPageSize(QPageSize::A9)},
        {QStringLiteral("a10 size"), QPageSize(QPageSize::A10)},
        {QStringLiteral("b3 size"), QPageSize(QPageSize::B3)},
        {QStringLiteral("b4 size"), QPageSize(QPageSize::B4)},
        // The sizes the print system offers under these names: an ISO B5 envelope and JIS B6.
        {QStringLiteral("b5 size"), QPageSize(QPageSize::EnvelopeB5)},
        {QStringLiteral("b6 size"), QPageSize(QPageSize::JisB6)},
        {QStringLiteral("b7 size"), QPageSize(QPageSize::B7)},
        {QStringLiteral("b8 size"), QPageSize(QPageSize::B8)},
        {QStringLiteral("b9 size"), QPageSize(QPageSize::B9)},
        {QStringLiteral("b10 size"), QPageSize(QPageSize::B10)},
        {QStringLiteral("c3 size"), QPageSize(QPageSize::EnvelopeC3)},
        {QStringLiteral("c4 size"), QPageSize(QPageSize::EnvelopeC4)},
        {QStringLiteral("c5 size"), QPageSize(QPageSize::C5E)},
        {QStringLiteral("c6 size"), QPageSize(QPageSize::EnvelopeC6)},
        {QStringLiteral("c7 size"), QPageSize(QPageSize::EnvelopeC7)},
        {QStringLiteral("c8 size"), mm(57, 81, "C8")},
        {QStringLiteral("c9 size"), mm(40, 57, "C9")},
        {QStringLiteral("c10 size"), mm(28, 40, "C10")},
        {QStringLiteral("executive size"), QPageSize(QPageSize::ExecutiveStandard)},
        {QStringLiteral("legal size"), QPageSize(QPageSize::Legal)},
        {QStringLiteral("letter size"), QPageSize(QPageSize::Letter)},
    };
    return table;
}

} // namespace

std::optional<QPageSize> MediaSize::For(double width, double height, const QString& productName)
{
    // Each side may be off by less than 0.01 inch, so 8.504 x 11 is still Letter. The sides are
    // not exchanged: a sheet stored as 11 x 8.5 fails here and depends on its name.
    if (8.49 < width && width < 8.51 && 10.99 < height && height < 11.01)
        return QPageSize(QPageSize::Letter);
    if (8.258 < width && width < 8.278 && 11.683 < height && height < 11.703)
        return QPageSize(QPageSize::A4);
    // The whole name has to match apart from case: "A5 Size" finds A5, "A5" alone finds nothing.
    const auto found = byName().constFind(productName.toLower());
    if (found != byName().constEnd())
        return *found;
    return std::nullopt;
}

} // namespace Rad::Iviru::XCanvas
