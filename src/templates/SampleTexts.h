#pragma once
// Placeholder texts of the sample catalogues.

#include <QString>

namespace Rad::Iviru::XCanvas::Data::SampleTexts {

QString GroupDescription();
QString ItemDescription();
// A word list repeated seven times with blank lines between.
QString ItemContent();

} // namespace Rad::Iviru::XCanvas::Data::SampleTexts
