/*
 * Forwards the picture panels' reads and writes to the page behind m_page. Nothing is cached or
 * checked here: a getter asks the page again on every call and a setter passes its value straight
 * on, so a change made elsewhere on the page shows at the next read.
 */
#include "panels/object/LabelPagePictureDesigner.h"

#include "designer/LabelPage.h"
#include "platform/StorageFile.h"

namespace ApplicationSettings {

double LabelPagePictureDesigner::GetX() const
{
    return m_page.GetX();
}

double LabelPagePictureDesigner::GetY() const
{
    return m_page.GetY();
}

double LabelPagePictureDesigner::GetWidth() const
{
    return m_page.GetWidth();
}

double LabelPagePictureDesigner::GetHeight() const
{
    return m_page.GetHeight();
}

bool LabelPagePictureDesigner::GetMaintainAspectRatio() const
{
    return m_page.GetMaintainAspectRatio();
}

void LabelPagePictureDesigner::SetMaintainAspectRatio(bool value)
{
    m_page.SetMaintainAspectRatio(value);
}

// Passes the path on as a string; SetImage below calls the page function of the same name with a
// StorageFile, so the argument's type is what differs.
void LabelPagePictureDesigner::SetClipArt(const QString& path)
{
    m_page.SetImage(path);
}

void LabelPagePictureDesigner::SetImage(const QString& path)
{
    m_page.SetImage(platform::StorageFile(path));
}

void LabelPagePictureDesigner::SetCroppedImageFile(const QString& fileName)
{
    m_page.SetCroppedImageFile(fileName);
}

QString LabelPagePictureDesigner::GetImageFileName() const
{
    return m_page.GetImageFileName();
}

std::shared_ptr<QIODevice> LabelPagePictureDesigner::GetOriginalImageFileStream() const
{
    return m_page.GetOriginalImageFileStream();
}

std::shared_ptr<Rad::Iviru::Value::ImageVO> LabelPagePictureDesigner::GetImageFilterCropInfo() const
{
    return m_page.GetImageFilterCropInfo();
}

// The by-value pointer is moved on, which spares a reference count change.
void LabelPagePictureDesigner::SetImageFilterCropInfo(std::shared_ptr<Rad::Iviru::Value::ImageVO> info)
{
    m_page.SetImageFilterCropInfo(std::move(info));
}

void LabelPagePictureDesigner::SetBusy(bool busy)
{
    m_page.TurnOnOffCoverUpPage(busy);
}

} // namespace ApplicationSettings
