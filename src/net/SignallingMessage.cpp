#include "net/SignallingMessage.h"

#include "net/SignallingProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace SignallingProtocol;

namespace SignallingMessage {

namespace {

// The member that holds JSON text, by action (broadcasts by type).
const QString* nestedMember(const QJsonObject& message)
{
    const QString action = message.value(Key::action).toString();
    if (action == Action::getUsers || action == Action::joined || action == Action::exit)
        return &Key::users;
    if (action == Action::publicMsg || action == Action::chatHistory)
        return &Key::data;
    if (action == Action::broadcast && message.value(Key::type).toString() == Type::gag)
        return &Key::data;
    return nullptr;
}

} // namespace

std::optional<QJsonObject> read(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QJsonObject message = document.object();
    decodeNested(message);
    return message;
}

void decodeNested(QJsonObject& message)
{
    const QString* member = nestedMember(message);
    if (!member)
        return;
    const auto found = message.find(*member);
    if (found == message.end())
        return;
    if (found->isString()) {
        QJsonParseError error;
        const QJsonDocument inner = QJsonDocument::fromJson(found->toString().toUtf8(), &error);
        if (error.error == QJsonParseError::NoError) {
            *found = inner.isArray() ? QJsonValue(inner.array()) : QJsonValue(inner.object());
            return;
        }
    }
    message.erase(found);
}

} // namespace SignallingMessage
