/*
 * Fills a combo box from the named colour table and translates between its rows and colours. Fill
 * adds entries in table order, so a row number equals the index that Select gets from IndexOf.
 */
#include "panels/object/NamedColourList.h"

#include "panels/object/NamedColours.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace ApplicationSettings::NamedColourList {

namespace {

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A checkered ground shows what a translucent colour lets through.
    painter.fillRect(0, 0, 14, 10, Qt::lightGray);
    painter.fillRect(14, 10, 14, 10, Qt::lightGray);
    painter.fillRect(pixmap.rect(), colour);
    painter.setPen(Qt::darkGray);
    // An outline covers one pixel more than its rectangle's size, so 27 by 19 keeps the right and
    // bottom edges inside 28 by 20.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

void Fill(QComboBox& list)
{
    list.clear();
    list.setIconSize(QSize(28, 20));
    for (const NamedColours::NamedColour& entry : NamedColours::All())
        list.addItem(Swatch(entry.colour), entry.name, entry.colour);
    // Adding the first item to an empty combo box selects it, so the selection is cleared last.
    list.setCurrentIndex(-1);
}

void Select(QComboBox& list, const QColor& colour)
{
    // The validity test matters because an invalid QColor has the rgba value of opaque black and
    // would select Black.
    list.setCurrentIndex(colour.isValid() ? NamedColours::IndexOf(colour) : -1);
}

QColor Selected(const QComboBox& list)
{
    return list.currentIndex() < 0 ? QColor() : list.currentData().value<QColor>();
}

} // namespace ApplicationSettings::NamedColourList
