#include "classroom/RoomEntry.h"

#include "model/App.h"
#include "model/User.h"
#include "net/HttpService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>

void RoomEntry::storeUser(const RoomVisit& visit)
{
    User::id = QString::number(QDateTime::currentMSecsSinceEpoch());
    User::userid = visit.userid;
    User::username = visit.username;
    User::room = visit.room;
    User::role = visit.role;
    // Without a return address the earlier redirecturl stays as it was.
    if (visit.returnAddress)
        App::redirecturl = *visit.returnAddress;
}

void RoomEntry::requestRoomInfo(const QString& address)
{
    // Each entry starts without settings, so nothing of the previous room shows in this
    // one, and only the answer of the latest entry is taken: a slow answer of an earlier
    // room must not come back over it.
    static quint64 latest = 0;
    const quint64 request = ++latest;
    App::roominfo = QJsonValue(QJsonValue::Null);
    HttpService::get(
        address, QCoreApplication::instance(), [request](std::optional<QJsonObject> answer) {
            if (request == latest && answer && answer->contains(QStringLiteral("body")))
                App::roominfo = answer->value(QStringLiteral("body"));
        });
}

QString RoomEntry::queryRoom(const QString& room)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(room));
}
