/*
 * Writes a visit into the shared User and App state and fetches the room's settings, which arrive
 * asynchronously after requestRoomInfo has returned.
 */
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
    HttpService::get(address, QCoreApplication::instance(), [](std::optional<QJsonObject> answer) {
        // A failed request or an answer without a body leaves roominfo unchanged.
        if (answer && answer->contains(QStringLiteral("body")))
            App::roominfo = answer->value(QStringLiteral("body"));
    });
}

QString RoomEntry::queryRoom(const QString& room)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(room));
}
