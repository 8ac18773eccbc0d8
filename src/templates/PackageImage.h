#pragma once
// The picture of a catalogue entry: either an image given by a caller or a package file, decoded on first use.

#include "app/state/BindableBase.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

// An image source; entries compare images by identity.
using ImageSource = std::shared_ptr<const QImage>;

class PackageImage {
public:
    // The package root that entry pictures are relative to.
    static QString BaseUri();

    // The cached image; when there is none and a path is set, the package file is decoded and cached first.
    // A file that is missing or unreadable, or a path that leads out of the package, gives a null QImage
    // rather than nothing: a picture whose source fails to load still exists and simply shows nothing.
    ImageSource Read();

    // Drops the cached image and keeps the path for the next read.
    void SetPath(QString path);
    const QString& Path() const { return m_path; }

    // Writing an entry's Image: the path is cleared, then the image stored through the notifying setter.
    void Write(Common::BindableBase& owner, ImageSource image);
    // An entry's SetImage: drops the cached image, keeps the path and raises a change of "Image".
    void Point(Common::BindableBase& owner, QString path);

private:
    QString m_path;
    ImageSource m_image;
};

} // namespace Rad::Iviru::XCanvas::Data
