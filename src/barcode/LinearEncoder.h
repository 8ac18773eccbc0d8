#pragma once
// The shape every one-dimensional encoder shares: `encode` forwards to the class's `mcode`, which returns the
// glyph string and leaves the human-readable text for `getHumanText`.

#include "barcode/GlyphText.h"

#include <QString>
#include <QStringView>

#include <utility>

namespace Net::Pellomar::Barcode {

template <typename Encoder> class LinearEncoder {
public:
    template <typename... Flags> QString encode(const QString& data, Flags... flags)
    {
        return static_cast<Encoder&>(*this).mcode(data, flags...);
    }

    QString getHumanText() const { return humanText; }
    // The human text of the last encoding, handed over without a copy.
    QString takeHumanText() { return std::move(humanText); }

protected:
    // Sets the human text and returns the glyph string, both in one allocation.
    QString finish(QStringView glyphs, QStringView human)
    {
        QString encoded;
        assignSharedTexts(glyphs, human, encoded, humanText);
        return encoded;
    }

    QString humanText;
};

} // namespace Net::Pellomar::Barcode
