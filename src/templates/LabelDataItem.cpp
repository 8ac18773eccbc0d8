/*
 * Keeps a template's geometry private to the item. Constructors and setters store clones of the
 * page and label objects they are given, and getters hand out fresh clones, so no caller shares an
 * object with the item.
 */
#include "templates/LabelDataItem.h"

namespace Rad::Iviru::XCanvas::Data {

namespace {

// Null stays null, so an item may lack a page or a label.
template <typename T> std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& value)
{
    return value ? value->Clone() : nullptr;
}

// Stores a copy unless the value equals the stored one; tells whether it stored.
template <typename T> bool StoreCopy(std::shared_ptr<T>& storage, const std::shared_ptr<T>& value)
{
    // Two objects are compared by value. If either side is null the pointers are compared instead,
    // and they are equal only when both are null; setting null over null therefore stores nothing.
    if (storage && value ? *storage == *value : storage == value)
        return false;
    storage = CopyOf(value);
    return true;
}

} // namespace

LabelDataItem::LabelDataItem(QString uniqueId, QString productName, QString productDesc, QString pageSizeTitle,
                             QString labelSizeTitle, QString imagePath, const std::shared_ptr<Value::PageVO>& pageVO,
                             const std::shared_ptr<Value::LabelVO>& labelVO,
                             const std::shared_ptr<LabelDataGroup>& group)
    : _uniqueId(std::move(uniqueId)), _productName(std::move(productName)), _productDesc(std::move(productDesc)),
      _pageVO(CopyOf(pageVO)), _labelVO(CopyOf(labelVO)), _pageSizeTitle(std::move(pageSizeTitle)),
      _labelSizeTitle(std::move(labelSizeTitle)), _group(group)
{
    // Only the path is handed over here; the picture is decoded when Image() is first read.
    _image.SetPath(std::move(imagePath));
}

LabelDataItem::LabelDataItem(QString uniqueId, const std::shared_ptr<Value::PageVO>& pageVO,
                             const std::shared_ptr<Value::LabelVO>& labelVO,
                             const std::shared_ptr<LabelDataGroup>& group)
    : _uniqueId(std::move(uniqueId)), _pageVO(CopyOf(pageVO)), _labelVO(CopyOf(labelVO)), _group(group)
{
}

std::shared_ptr<Value::PageVO> LabelDataItem::PageVO() const
{
    // Editing the returned object leaves the item as it was; a change has to come back through
    // SetPageVO.
    return CopyOf(_pageVO);
}

void LabelDataItem::SetPageVO(const std::shared_ptr<Value::PageVO>& value)
{
    // The notification follows the store, so a handler that reads PageVO() gets the new geometry.
    if (StoreCopy(_pageVO, value))
        OnPropertyChanged(QStringLiteral("PageVO"));
}

std::shared_ptr<Value::LabelVO> LabelDataItem::LabelVO() const
{
    return CopyOf(_labelVO);
}

void LabelDataItem::SetLabelVO(const std::shared_ptr<Value::LabelVO>& value)
{
    if (StoreCopy(_labelVO, value))
        OnPropertyChanged(QStringLiteral("LabelVO"));
}

} // namespace Rad::Iviru::XCanvas::Data
