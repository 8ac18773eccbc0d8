#pragma once
// Why a document could not be read. The open document stays as it was; the user sees the open message.

#include <QString>

#include <stdexcept>

namespace Rad::Iviru::XCanvas {

class DocumentReadError : public std::runtime_error {
public:
    explicit DocumentReadError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

} // namespace Rad::Iviru::XCanvas
