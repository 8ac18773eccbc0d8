// The vCard of a QR code: any card parses into the boxes, and a card composed from boxes parses back into
// boxes that compose the same card again, so that opening and applying the panel never changes what the QR
// code encodes.

#include "FuzzInput.h"

#include "panels/object/VCardComposer.h"

#include <QString>

using namespace ApplicationSettings;

namespace {

QString composedAgain(const QString& card)
{
    VCardFields fields;
    fields.Clear();
    VCard::SetupvCardFields(card, fields);
    return VCard::Compose(fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = Fuzzing::Parts(data, size);

    // The whole input as a stored card, as a document may hold it.
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString first = composedAgain(stored);
    Fuzzing::Require(composedAgain(first) == first, "a composed card composes again to itself");

    // The parts as the texts typed into the boxes, in box order.
    VCardFields typed;
    typed.Clear();
    for (int box = 0; box < VCardBoxCount && box < parts.size(); ++box)
        typed[static_cast<VCardBox>(box)] = QString::fromUtf8(parts[box]);
    const QString card = VCard::Compose(typed);
    Fuzzing::Require(composedAgain(card) == card, "compose, parse, compose gives the same card");
    return 0;
}
