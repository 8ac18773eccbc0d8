#pragma once
// One label-sheet template as the catalogue offers it: identifier, names, sheet and label geometry in inches
// and the two size titles in the user's units.

#include "app/state/BindableBase.h"
#include "app/state/LabelVO.h"
#include "app/state/PageVO.h"
#include "templates/GroupLink.h"
#include "templates/PackageImage.h"

#include <QString>

#include <memory>

namespace platform::ui {
class Canvas;
}

namespace Rad::Iviru::XCanvas::Data {

class LabelDataGroup;

class LabelDataItem : public Common::BindableBase {
public:
    // Sets every field but the canvas and the image; raises nothing.
    LabelDataItem(QString uniqueId, QString productName, QString productDesc, QString pageSizeTitle,
                  QString labelSizeTitle, QString imagePath, const std::shared_ptr<Value::PageVO>& pageVO,
                  const std::shared_ptr<Value::LabelVO>& labelVO, const std::shared_ptr<LabelDataGroup>& group);
    // Names, description and titles empty; no picture.
    LabelDataItem(QString uniqueId, const std::shared_ptr<Value::PageVO>& pageVO,
                  const std::shared_ptr<Value::LabelVO>& labelVO, const std::shared_ptr<LabelDataGroup>& group);

    // The package root of the pictures.
    static QString BaseUri() { return PackageImage::BaseUri(); }

    const QString& UniqueId() const { return _uniqueId; }
    void SetUniqueId(const QString& value) { SetProperty(_uniqueId, value, QStringLiteral("UniqueId")); }

    const QString& ProductName() const { return _productName; }
    void SetProductName(const QString& value) { SetProperty(_productName, value, QStringLiteral("ProductName")); }

    const QString& ProductDesc() const { return _productDesc; }
    void SetProductDesc(const QString& value) { SetProperty(_productDesc, value, QStringLiteral("ProductDesc")); }

    // The geometry goes out and comes in as copies: whoever applies a template and then edits the sheet in the
    // application state must not change the template for the rest of the run. Setting a geometry equal to the
    // current one changes nothing and raises nothing.
    std::shared_ptr<Value::PageVO> PageVO() const;
    void SetPageVO(const std::shared_ptr<Value::PageVO>& value);
    std::shared_ptr<Value::LabelVO> LabelVO() const;
    void SetLabelVO(const std::shared_ptr<Value::LabelVO>& value);

    const QString& PageSizeTitle() const { return _pageSizeTitle; }
    void SetPageSizeTitle(const QString& value) { SetProperty(_pageSizeTitle, value, QStringLiteral("PageSizeTitle")); }

    const QString& LabelSizeTitle() const { return _labelSizeTitle; }
    void SetLabelSizeTitle(const QString& value)
    {
        SetProperty(_labelSizeTitle, value, QStringLiteral("LabelSizeTitle"));
    }

    // A drawing surface that a caller may attach; plain, without notification.
    const std::shared_ptr<platform::ui::Canvas>& Canvas() const { return _canvas; }
    void SetCanvas(std::shared_ptr<platform::ui::Canvas> value) { _canvas = std::move(value); }

    // The picture, decoded from the package on first read; nothing when there is neither image nor path.
    ImageSource Image() { return _image.Read(); }
    // Writing the image clears the path.
    void SetImageSource(ImageSource value) { _image.Write(*this, std::move(value)); }
    // Drops the cached image, keeps the path and raises a change of "Image".
    void SetImage(const QString& path) { _image.Point(*this, path); }
    const QString& ImagePath() const { return _image.Path(); }

    // The group that holds the item; empty once that group is gone (after a rebuild, when nobody keeps it).
    std::shared_ptr<LabelDataGroup> Group() const { return _group.Get(); }
    void SetGroup(const std::shared_ptr<LabelDataGroup>& value)
    {
        if (_group.Set(value))
            OnPropertyChanged(QStringLiteral("Group"));
    }

private:
    QString _uniqueId;
    QString _productName;
    QString _productDesc;
    std::shared_ptr<Value::PageVO> _pageVO;
    std::shared_ptr<Value::LabelVO> _labelVO;
    QString _pageSizeTitle;
    QString _labelSizeTitle;
    std::shared_ptr<platform::ui::Canvas> _canvas;
    PackageImage _image;
    GroupLink<LabelDataGroup> _group;
};

} // namespace Rad::Iviru::XCanvas::Data
