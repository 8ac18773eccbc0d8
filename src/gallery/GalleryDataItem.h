#pragma once
// One tile of a gallery page. Remote poster tiles also carry their download state in the title and the
// identifier and size of the download filling them. Only the title notifies its listeners.

#include "app/state/BindableBase.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace Rad::Iviru::XCanvas::Data {

class GalleryDataItem : public Common::BindableBase {
public:
    // Subtitle, content and download identifier stay unset (null); the title goes through its setter.
    GalleryDataItem(QString uniqueId, const QString& title, QString imagePath, QString labelFileName,
                    QString altLabelFileName, QString description);

    const QString& UniqueId() const { return _uniqueId; }
    void SetUniqueId(QString value) { _uniqueId = std::move(value); }

    const QString& Title() const { return _title; }
    // Every assignment notifies "Title", also one that keeps the value: the pages rewrite a tile's state text
    // and expect the tile to redraw each time.
    void SetTitle(const QString& value);

    const QString& Subtitle() const { return _subtitle; }
    void SetSubtitle(QString value) { _subtitle = std::move(value); }

    const QString& LabelFileName() const { return _labelFileName; }
    void SetLabelFileName(QString value) { _labelFileName = std::move(value); }

    const QString& AltLabelFileName() const { return _altLabelFileName; }
    void SetAltLabelFileName(QString value) { _altLabelFileName = std::move(value); }

    const QString& ImagePath() const { return _imagePath; }
    void SetImagePath(QString value) { _imagePath = std::move(value); }

    const QString& Content() const { return _content; }
    void SetContent(QString value) { _content = std::move(value); }

    const QString& Description() const { return _description; }
    void SetDescription(QString value) { _description = std::move(value); }

    const QString& DownloadOperationGUID() const { return _downloadOperationGUID; }
    void SetDownloadOperationGUID(QString value) { _downloadOperationGUID = std::move(value); }

    quint64 TotalBytesToReceive() const { return _totalBytesToReceive; }
    void SetTotalBytesToReceive(quint64 value) { _totalBytesToReceive = value; }

    QString ToString() const { return _title; }

private:
    QString _uniqueId;
    QString _title;
    QString _subtitle;
    QString _labelFileName;
    QString _altLabelFileName;
    QString _imagePath;
    QString _content;
    QString _description;
    QString _downloadOperationGUID;
    quint64 _totalBytesToReceive = 0;
};

} // namespace Rad::Iviru::XCanvas::Data
