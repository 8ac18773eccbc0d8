/*
 * Decodes before opening, because QBuffer ignores setData once it is open.
 */
#include "app/document/KeptPictureText.h"

namespace Rad::Iviru::XCanvas {

KeptPictureText::KeptPictureText(QString text) : m_text(std::move(text))
{
    setData(QByteArray::fromBase64(m_text.toLatin1()));
    open(QIODevice::ReadOnly);
}

} // namespace Rad::Iviru::XCanvas
