// What a later launch hands the running designer: the socket message is decoded into arguments or refused,
// and any list of arguments makes an activation (files or a plain launch) without escaping, crashing or
// growing without bound.

#include "FuzzInput.h"

#include "platform/Application.h"
#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The raw message, as any local process could send it.
    if (const std::optional<QStringList> decoded = platform::SingleInstance::DecodeMessage(bytes))
        (void)platform::Application::ArgumentsFor(*decoded, platform::ApplicationExecutionState::Running,
                                                  QStringLiteral("/nonexistent"));

    // The same input as the parts of a well-formed message: it decodes to exactly those arguments.
    QStringList arguments;
    for (const QByteArray& part : Fuzzing::Parts(data, size))
        arguments.append(QString::fromUtf8(part));
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << arguments;
    }
    const std::optional<QStringList> decoded = platform::SingleInstance::DecodeMessage(message);
    Fuzzing::Require(message.size() > (qint64(1) << 20) || decoded == arguments,
                     "a sent list of arguments decodes to itself");
    const QString workingFolder = arguments.isEmpty() ? QString() : arguments.front();
    const auto activation =
        platform::Application::ArgumentsFor(arguments, platform::ApplicationExecutionState::Running, workingFolder);
    Fuzzing::Require(activation != nullptr, "every list of arguments makes an activation");
    return 0;
}
