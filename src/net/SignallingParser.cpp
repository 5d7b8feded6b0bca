#include "net/SignallingParser.h"

#include "net/SignallingMessage.h"

void SignallingParser::parse(const QString& text)
{
    const std::optional<QJsonObject> message = SignallingMessage::read(text);
    emit parsed(message.value_or(QJsonObject()), message.has_value());
}
