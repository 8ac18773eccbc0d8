/*
 * Filters one brand's templates by a typed part of the product name and builds a new list item for
 * each match, in the group's order. Searches decides whether the text counts as a search at all,
 * and Search applies the same test itself.
 */
#include "panels/document/TemplateSearch.h"

#include "templates/LabelDataGroup.h"
#include "templates/LabelDataItem.h"
#include "templates/LabelDataSource.h"

namespace ApplicationSettings::TemplateSearch {

using Rad::Iviru::XCanvas::Data::LabelDataItem;
using Rad::Iviru::XCanvas::Data::LabelDataSource;

bool Searches(const QString& text)
{
    return !text.isEmpty() && text != Placeholder;
}

// An empty result can mean no match or no search, so a caller that must tell them apart asks
// Searches first.
QList<std::shared_ptr<LabelDataItem>> Search(const Rad::Iviru::XCanvas::Data::LabelDataGroup& group,
                                             const QString& text, const QString& units, const QLocale& culture)
{
    QList<std::shared_ptr<LabelDataItem>> found;
    if (!Searches(text))
        return found;
    const QString wanted = text.toLower();
    for (const std::shared_ptr<LabelDataItem>& item : group.Items().Items()) {
        if (!item->ProductName().toLower().contains(wanted))
            continue;
        const auto page = item->PageVO();
        const auto label = item->LabelVO();
        // The match is made on the item's own name, but the new item takes its names and
        // description from the page; its titles are worked out afresh in the given units and
        // culture.
        found.append(
            std::make_shared<LabelDataItem>(page->ProductName, page->ProductName, page->ProductDescription,
                                            LabelDataSource::SizeTitle(page->Width, page->Height, units, culture),
                                            LabelDataSource::SizeTitle(label->Width, label->Height, units, culture),
                                            QStringLiteral("Assets/LightGray.png"), page, label, nullptr));
    }
    return found;
}

} // namespace ApplicationSettings::TemplateSearch
