#pragma once
// What the text panel's font and size lists hold, apart from the widgets.

#include "app/state/FontVO.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace ApplicationSettings::TextPanelLists {

// The font family names: the ten standard families, the packaged poster fonts in the scrapbook and poster
// kinds, then each imported text font by its display text ("Alpha (a.ttf)").
QStringList FontFamilies(bool scrapbook, bool poster,
                         const QList<std::shared_ptr<Rad::Iviru::Value::FontVO>>& imported);

// The item template wide enough for the longest imported display text: "DefaultFontTemplate" up to 20
// characters (and with no imported fonts), then "ImportFontTemplate30" … "ImportFontTemplate70".
QString FontTemplate(const QList<std::shared_ptr<Rad::Iviru::Value::FontVO>>& imported);

QStringList FontSizes(); // "6" … "384"
QStringList SymbolSizes(); // "5" … "800"

// The entry whose number equals the size exactly, or -1.
int SizeIndex(const QStringList& sizes, double size);

} // namespace ApplicationSettings::TextPanelLists
