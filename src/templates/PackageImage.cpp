/*
 * Resolves a relative picture path inside the package's assets folder and decodes it once, sharing
 * the result until another path or image replaces it.
 */
#include "templates/PackageImage.h"

#include "platform/ApplicationData.h"

#include <QDir>
#include <QImageReader>

namespace Rad::Iviru::XCanvas::Data {

QString PackageImage::BaseUri()
{
    return platform::ApplicationData::Current().AssetsFolder();
}

ImageSource PackageImage::Read()
{
    if (!m_image && !m_path.isEmpty()) {
        const QString root = QDir::cleanPath(BaseUri());
        const QString file = QDir::cleanPath(root + QLatin1Char('/') + m_path);
        QImage image;
        // With both sides cleaned, "../x.png" no longer starts with the root; the slash keeps a
        // sibling such as "assets2" from matching "assets".
        if (file.startsWith(root + QLatin1Char('/')))
            image = QImageReader(file).read();
        m_image = std::make_shared<const QImage>(std::move(image));
    }
    return m_image;
}

void PackageImage::SetPath(QString path)
{
    m_image.reset();
    m_path = std::move(path);
}

void PackageImage::Write(Common::BindableBase& owner, ImageSource image)
{
    // Cleared first, so that after writing a null image the next read decodes nothing.
    m_path.clear();
    owner.SetProperty(m_image, std::move(image), QStringLiteral("Image"));
}

void PackageImage::Point(Common::BindableBase& owner, QString path)
{
    SetPath(std::move(path));
    owner.OnPropertyChanged(QStringLiteral("Image"));
}

} // namespace Rad::Iviru::XCanvas::Data
