/*
 * Writes the filled labels of the last build one by one as PNG files, drawing each through
 * LabelSheets' print path on a canvas of its own. Run restarts the variable data and walks the
 * sheets in order; CreateLabelImages lays out each label, hands it to SaveLabel and moves the
 * contact walk on. The order matters, because the objects take their next values label by label.
 * The counts and the contact counter are those of LabelSheets, so a build has to set the counts
 * first.
 */
#include "printing/LabelImageExport.h"

#include "app/state/XSingleton.h"
#include "platform/FileReplacement.h"
#include "platform/ui/Brush.h"
#include "platform/ui/RenderTarget.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

QString LabelImageExport::KindWord(const XSingleton& state)
{
    if (state.SCRAPBOOKAPP)
        return QStringLiteral("Scrapbook");
    if (state.POSTERAPP)
        return QStringLiteral("Poster");
    return QStringLiteral("Label");
}

QString LabelImageExport::FileName(const QString& word, int position)
{
    // Four digits are a minimum: position 5 gives "0005", while 12345 would keep all its digits.
    return word + QStringLiteral("%1").arg(position, 4, 10, QLatin1Char('0')) + QStringLiteral(".png");
}

QSize LabelImageExport::PixelSize(const Value::LabelVO& label, double dpi)
{
    double w = label.Width;
    double h = label.Height;
    if (SheetGeometry::IsLandscape(label))
        std::swap(w, h);
    // A label of 2.625 by 1 inch at 300 dpi gives 787 by 300, since 787.5 is cut; a landscape one
    // gives 300 by 787.
    return QSize(int(std::floor(w * dpi)), int(std::floor(h * dpi)));
}

bool LabelImageExport::SaveLabel(const platform::ui::UIElement& label, const QSize& pixels, double dpi,
                                 const QString& path, QString* error)
{
    const QImage rendered = platform::ui::RenderToImage(label, pixels, dpi);
    if (rendered.isNull()) {
        if (error)
            *error = QStringLiteral("The label is too large to be drawn as a picture.");
        return false;
    }
    QImage picture(rendered.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter has its own block so that it is done with the picture before the resolution
        // is set and the file written.
        QPainter painter(&picture);
        painter.drawImage(0, 0, rendered);
    }
    // The image stores dots per meter: 300 / 0.0254 is about 11811.02, rounded to 11811.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);

    platform::FileReplacement file(path);
    bool written = file.Open();
    if (written) {
        QImageWriter writer(&file.Device(), "png");
        // Commit runs only after the encoder succeeds, so a picture that failed to encode is not
        // put in place.
        written = writer.write(picture) && file.Commit();
        // Without a reason from the file the encoder's own message is used; otherwise the block
        // below reports the file's.
        if (!written && file.Reason().isEmpty() && error)
            *error =
                QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), writer.errorString());
    }
    if (!written) {
        // The disk's reason when it refused the bytes; an existing file of that name stays as it was.
        if (error && !file.Reason().isEmpty())
            *error = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.Reason());
        return false;
    }
    return true;
}

LabelImageExport::LabelImageExport(LabelSheets& sheets) : LabelImageExport(sheets, XSingleton::Instance())
{
}

LabelImageExport::LabelImageExport(LabelSheets& sheets, XSingleton& state) : m_sheets(sheets), m_state(state)
{
}

bool LabelImageExport::Run(const QString& folder)
{
    storageItems.clear();
    exceededImageLimit = false;
    error.clear();
    m_sheets.StartFreshField();
    m_sheets.StartFreshContact();
    m_sheets.StartFreshCounter();
    m_sheets.StartFreshExcel();
    bool written = true;
    for (int sheet = 0; sheet < m_sheets.counts.numPages && written; ++sheet)
        written = CreateLabelImages(folder, sheet);
    // No further label will reuse its decoded pictures, so the last canvas is freed, after a
    // failure too.
    m_lastLabel.reset();
    return written;
}

bool LabelImageExport::CreateLabelImages(const QString& folder, int sheet)
{
    if (!m_state.LabelVO)
        return true;
    const SheetGeometry g = m_sheets.Geometry();
    const int perPage = g.PerPage();
    const LabelCounts& counts = m_sheets.counts;
    const QSize pixels = PixelSize(*m_state.LabelVO, Dpi);
    const QString word = KindWord(m_state);
    const qint64 first = qint64(sheet) * perPage;
    for (qint64 p = first; p < first + perPage; ++p) {
        // With startLabel 2 and numLabels 3, p is 2, 3 and 4, which gives the file numbers 3, 4
        // and 5.
        if (p < counts.startLabel || p - counts.startLabel >= counts.numLabels)
            continue;
        // The limit is on the position, not on the number of files: a start at position 41 leaves
        // room for ten labels.
        if (p + 1 > MaxImages) {
            exceededImageLimit = true;
            continue;
        }
        const QString name = FileName(word, int(p + 1));
        if (Progress)
            Progress(name);
        // One label alone, drawn by the print path, on a white surface of its size.
        auto surface = std::make_shared<SheetCanvas>(g.labelW, g.labelH);
        surface->Background = std::make_shared<platform::ui::SolidColorBrush>(QColor(Qt::white));
        m_sheets.LayoutLabelForPrinting(*surface, 0, 0);
        const QString path = QDir(folder).filePath(name);
        const bool saved = SaveLabel(*surface, pixels, Dpi, path, &error);
        m_lastLabel = std::move(surface);
        if (!saved)
            return false;
        storageItems.append(path);
        // Steps as LabelSheets::CountContact does: after the last contact the walk begins again
        // with the first.
        m_sheets.contactsCounter += 1;
        const qsizetype contacts = m_state.PeopleList.size();
        if (contacts > 0 && m_sheets.contactsCounter >= contacts)
            m_sheets.StartFreshContact();
    }
    return true;
}

} // namespace Rad::Iviru::XCanvas
