/*
 * Turns a start's argument list into one byte message and back: a fixed header line, then each
 * argument closed by a NUL, so that an empty list is the header alone. Both directions apply the
 * same bounds on size and count.
 */
#include "app/InstanceMessage.h"

namespace {
const QByteArrayView header = "vantorix\n";
}

QByteArray InstanceMessage::encode(const QStringList& arguments)
{
    if (arguments.size() > MaxArguments)
        return {};
    QByteArray message = header.toByteArray();
    for (const QString& argument : arguments) {
        // A NUL inside would end the argument early on the other side.
        message += argument.toUtf8().replace('\0', QByteArray());
        message += '\0';
    }
    return message.size() > MaxSize ? QByteArray() : message;
}

std::optional<QStringList> InstanceMessage::decode(QByteArrayView message)
{
    if (message.size() > MaxSize || !message.startsWith(header)
        || (message.size() > header.size() && !message.endsWith('\0')))
        return std::nullopt;
    QStringList arguments;
    qsizetype from = header.size();
    while (from < message.size()) {
        if (arguments.size() == MaxArguments)
            return std::nullopt;
        // The check above guarantees a closing NUL, so the search finds an end for each argument
        // and the length is not negative.
        const qsizetype end = message.indexOf('\0', from);
        arguments.append(QString::fromUtf8(message.sliced(from, end - from)));
        from = end + 1;
    }
    return arguments;
}
