/*
 * Supplies fixed filler prose for the sample catalogues. The two descriptions return string
 * literals as they stand, while the item content is assembled from one word list on each call.
 * Nothing is kept between calls, so the functions can be called in any order.
 */
#include "templates/SampleTexts.h"

#include <QStringList>

namespace Rad::Iviru::XCanvas::Data::SampleTexts {

QString GroupDescription()
{
    // The adjacent literals are joined into one, so each piece but the last ends in its own space;
    // without it the words at a break would run together.
    return QStringLiteral("Assumenda et harum quidem rerum facilis est et expedita distinctio. Nam libero tempore, "
                          "cum soluta nobis est eligendi optio cumque nihil impedit quo minus id quod maxime placeat "
                          "facere possimus.");
}

QString ItemDescription()
{
    return QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. Curabitur ac luctus nibh, in "
                          "tempor nunc. Integer commodo porta magna, vitae mattis velit semper at.");
}

QString ItemContent()
{
    const QString words = QStringLiteral("Curabitur class aliquam vestibulum nam curae maecenas sed integer cras "
                                         "phasellus suspendisse quisque donec dis praesent accumsan bibendum "
                                         "pellentesque condimentum adipiscing etiam consequat vivamus dictumst "
                                         "aliquam duis convallis scelerisque est parturient ullamcorper aliquet "
                                         "fusce suspendisse nunc hac eleifend amet blandit facilisi condimentum "
                                         "commodo scelerisque faucibus aenean ullamcorper ante mauris dignissim "
                                         "consectetuer nullam lorem vestibulum habitant conubia elementum "
                                         "pellentesque morbi facilisis arcu sollicitudin diam cubilia aptent "
                                         "vestibulum auctor eget dapibus pellentesque inceptos leo egestas "
                                         "interdum nulla consectetuer suspendisse adipiscing pellentesque proin "
                                         "lobortis sollicitudin augue elit mus congue fermentum parturient "
                                         "fringilla euismod feugiat");
    // The copies share the text of the word list until join() builds one new string from them.
    QStringList copies;
    for (int i = 0; i < 7; ++i)
        copies.append(words);
    // The separator goes between copies only: seven copies take six blank lines, and the text ends
    // without a break.
    return copies.join(QStringLiteral("\n\n"));
}

} // namespace Rad::Iviru::XCanvas::Data::SampleTexts
