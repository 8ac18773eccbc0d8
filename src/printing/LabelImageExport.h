#pragma once
// Every filled label of a build written alone as a PNG picture at 300 dots per inch, named after its position
// on the sheets ("Label0005.png"); at most the positions 1 to 50 are written per run.

#include "printing/LabelSheets.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Rad::Iviru::Value {
class LabelVO;
}

namespace Rad::Iviru::XCanvas {

class LabelImageExport {
public:
    static constexpr double Dpi = 300.0;
    static constexpr int MaxImages = 50;

    // "Label", "Scrapbook" or "Poster": the first word of every file name.
    static QString KindWord(const Util::XSingleton& state);
    // The word, the position from 1 padded to four digits, ".png".
    static QString FileName(const QString& word, int position);
    // The picture of one label: its sides in inches × dpi, each cut to a whole number, exchanged for "Landscape".
    static QSize PixelSize(const Value::LabelVO& label, double dpi);
    // Renders the label canvas (one label's size in canvas units) on opaque white, so that a transparent
    // background comes out white, and writes it as a PNG tagged with dpi; replaces a file of the same name.
    // false, with the reason, when the picture cannot be made or written.
    static bool SaveLabel(const platform::ui::UIElement& label, const QSize& pixels, double dpi, const QString& path,
                          QString* error);

    explicit LabelImageExport(LabelSheets& sheets);
    LabelImageExport(LabelSheets& sheets, Util::XSingleton& state);

    // Told the file name before each label is drawn.
    std::function<void(const QString& name)> Progress;

    // Restarts the variable data, then writes the images of every sheet of the last build into `folder`.
    // Stops at the first file that cannot be written (false, with `error`).
    bool Run(const QString& folder);
    // The images of one sheet (from 0).
    bool CreateLabelImages(const QString& folder, int sheet);

    QStringList storageItems; // the files written by the last run, in order
    bool exceededImageLimit = false; // the last run skipped labels past position 50
    QString error;

private:
    LabelSheets& m_sheets;
    Util::XSingleton& m_state;
    // The label written last, kept until the next is built: the pictures it decoded in full serve the next
    // label too, and memory stays at two labels.
    std::shared_ptr<SheetCanvas> m_lastLabel;
};

} // namespace Rad::Iviru::XCanvas
