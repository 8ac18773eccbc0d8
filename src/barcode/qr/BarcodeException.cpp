/*
 * The constructors all end in the one taking message and code, which converts the text up front so
 * that what() need not allocate.
 */
#include "barcode/qr/BarcodeException.h"

#include "barcode/qr/QR.h"

namespace Net::Pellomar::BarcodeFonts2D {

BarcodeException::BarcodeException() : BarcodeException(QString(), QR::PELLOMAR_BARCODE_UNDEFINE)
{
}

BarcodeException::BarcodeException(int code) : BarcodeException(QString(), code)
{
}

BarcodeException::BarcodeException(const QString& message) : BarcodeException(message, 0)
{
}

BarcodeException::BarcodeException(const QString& message, int code)
    : m_errorCode(code), m_message(message), m_what(message.toUtf8())
{
}

const char* BarcodeException::what() const noexcept
{
    // An empty message gives an empty string here, not a null pointer.
    return m_what.constData();
}

} // namespace Net::Pellomar::BarcodeFonts2D
