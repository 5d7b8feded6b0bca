/*
 * Writes the shared-file broadcasts as compact JSON text. Both start from the same set of sender
 * fields, read from User at the time of the call, and differ in their type and extra members.
 * Sending the text is left to the caller.
 */
#include "net/SharedFileMessages.h"

#include "model/User.h"
#include "net/SignallingProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SharedFileMessages {
namespace {

namespace Key = SignallingProtocol::Key;
namespace Type = SignallingProtocol::Type;

QJsonObject broadcast(const QString& type)
{
    return {
        { Key::action, SignallingProtocol::Action::broadcast },
        { Key::id, User::id.get() },
        { Key::name, User::username.get() },
        { Key::room, User::room.get() },
        { Key::role, User::role.get() },
        { Key::type, type },
    };
}

QString text(const QJsonObject& message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

} // namespace

QString showBrowser(const QString& title, const QString& url)
{
    QJsonObject message = broadcast(Type::showBrowser);
    // The browser broadcast alone adds members to the common ones: what to show and under which
    // title.
    message.insert(Key::title, title);
    message.insert(Key::url, url);
    return text(message);
}

QString closeAllFile()
{
    return text(broadcast(Type::closeAllFile));
}

} // namespace SharedFileMessages
