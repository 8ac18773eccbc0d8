#pragma once
// The failure that the barcode object raises when a QR symbol cannot be built.

#include <QByteArray>
#include <QString>

#include <exception>

namespace Net::Pellomar::BarcodeFonts2D {

class BarcodeException : public std::exception {
public:
    BarcodeException(); // code 999, no message
    explicit BarcodeException(int code); // message empty
    explicit BarcodeException(const QString& message); // code 0
    BarcodeException(const QString& message, int code);

    int GetErrorCode() const { return m_errorCode; }
    QString GetMessage() const { return m_message; }

    const char* what() const noexcept override;

private:
    int m_errorCode;
    QString m_message;
    QByteArray m_what; // UTF-8 copy of the message, alive as long as the exception
};

} // namespace Net::Pellomar::BarcodeFonts2D
