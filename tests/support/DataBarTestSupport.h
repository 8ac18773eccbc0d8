#pragma once
// Helpers for the GS1 DataBar tests: glyph strings as modules, and element strings as libzint reads them.

#include "barcode/GlyphModel.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace testsupport {

// The modules ('1' dark, '0' light) the DataBar fonts draw for a glyph string; empty when it holds a
// character that is not a width letter.
inline QString dataBarModules(const QString& glyphString)
{
    return Net::Pellomar::Barcode::GlyphModel::of(Net::Pellomar::Barcode::BarcodeFontKind::DataBar)
        .expand(glyphString)
        .value_or(QString());
}

// An element string written "(AI)data" as libzint takes it in GS1 mode: AIs in square brackets, so that the
// data may hold round ones, and the { } that stand for them in our data turned back into ( ).
inline QByteArray zintElementString(const QString& elementString)
{
    QString text = elementString;
    text.replace(QRegularExpression(QStringLiteral("\\((\\d+)\\)")), QStringLiteral("[\\1]"));
    text.replace(QLatin1Char('{'), QLatin1Char('(')).replace(QLatin1Char('}'), QLatin1Char(')'));
    return text.toLatin1();
}

} // namespace testsupport
