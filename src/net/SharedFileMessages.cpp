#include "net/SharedFileMessages.h"

#include "model/User.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SharedFileMessages {
namespace {

QJsonObject broadcast(const QString& type)
{
    return {
        { QStringLiteral("action"), QStringLiteral("broadcast") },
        { QStringLiteral("id"), User::id.get() },
        { QStringLiteral("name"), User::username.get() },
        { QStringLiteral("room"), User::room.get() },
        { QStringLiteral("role"), User::role.get() },
        { QStringLiteral("type"), type },
    };
}

QString text(const QJsonObject& message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

} // namespace

QString showBrowser(const QString& title, const QString& url)
{
    QJsonObject message = broadcast(QStringLiteral("showbrowser"));
    message.insert(QStringLiteral("title"), title);
    message.insert(QStringLiteral("url"), url);
    return text(message);
}

QString closeAllFile()
{
    return text(broadcast(QStringLiteral("closeallfile")));
}

} // namespace SharedFileMessages
