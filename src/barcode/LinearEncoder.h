#pragma once
// The shape every one-dimensional encoder shares: `encode` forwards to the class's `mcode`, which returns the
// glyph string and leaves the human-readable text for `getHumanText`.

#include <QString>

namespace Net::Pellomar::Barcode {

template <typename Encoder> class LinearEncoder {
public:
    template <typename... Flags> QString encode(const QString& data, Flags... flags)
    {
        return static_cast<Encoder&>(*this).mcode(data, flags...);
    }

    QString getHumanText() const { return humanText; }

protected:
    QString humanText;
};

} // namespace Net::Pellomar::Barcode
