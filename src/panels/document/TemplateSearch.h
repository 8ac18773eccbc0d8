#pragma once
// The template panel's name search: within one brand, the templates whose product name holds the typed text
// in any letter case, as new list items carrying the template's own geometry and size titles. Pure, in
// memory; every keystroke runs it over the brand.

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {
class LabelDataGroup;
class LabelDataItem;
} // namespace Rad::Iviru::XCanvas::Data

namespace ApplicationSettings::TemplateSearch {

inline const QString Placeholder = QStringLiteral("Label Name");

// Empty text and the placeholder search nothing: the list stays as it is.
bool Searches(const QString& text);

QList<std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem>>
Search(const Rad::Iviru::XCanvas::Data::LabelDataGroup& group, const QString& text, const QString& units,
       const QLocale& culture);

} // namespace ApplicationSettings::TemplateSearch
