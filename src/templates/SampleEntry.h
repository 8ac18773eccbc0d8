#pragma once
// What the entries and groups of the sample catalogues have in common: identifier, title, subtitle,
// description and a picture, each property notifying its own changes.

#include "app/state/BindableBase.h"
#include "templates/PackageImage.h"

#include <QString>

namespace Rad::Iviru::XCanvas::Data {

class SampleEntry : public Common::BindableBase {
public:
    static QString BaseUri() { return PackageImage::BaseUri(); }

    const QString& UniqueId() const { return _uniqueId; }
    void SetUniqueId(const QString& value) { SetProperty(_uniqueId, value, QStringLiteral("UniqueId")); }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, QStringLiteral("Title")); }
    const QString& Subtitle() const { return _subtitle; }
    void SetSubtitle(const QString& value) { SetProperty(_subtitle, value, QStringLiteral("Subtitle")); }
    const QString& Description() const { return _description; }
    void SetDescription(const QString& value) { SetProperty(_description, value, QStringLiteral("Description")); }

    // As the template items' picture: decoded on first read; writing it clears the path.
    ImageSource Image() { return _image.Read(); }
    void SetImageSource(ImageSource value) { _image.Write(*this, std::move(value)); }
    void SetImage(const QString& path) { _image.Point(*this, path); }
    const QString& ImagePath() const { return _image.Path(); }

protected:
    SampleEntry(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description)
        : _uniqueId(std::move(uniqueId)), _title(std::move(title)), _subtitle(std::move(subtitle)),
          _description(std::move(description))
    {
        _image.SetPath(std::move(imagePath));
    }

private:
    QString _uniqueId;
    QString _title;
    QString _subtitle;
    QString _description;
    PackageImage _image;
};

} // namespace Rad::Iviru::XCanvas::Data
