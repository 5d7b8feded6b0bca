/*
 * Carries out the steps of entering a room: storing the visit, fetching the room's description and
 * showing the classroom. The steps hand nothing to each other directly; results go into the static
 * fields of User and App.
 */
#include "views/RoomEntry.h"

#include "model/App.h"
#include "model/User.h"
#include "platform/DeviceServices.h"
#include "views/MainView.h"
#include "views/OperatorRequest.h"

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
    // A visit without a return address leaves the earlier one in place.
    if (visit.returnAddress)
        App::redirecturl = *visit.returnAddress;
}

void RoomEntry::requestRoomInfo(const QString& address)
{
    // With the application as context, the answer is stored even if the asking view has closed. A
    // failed request or one without `body` leaves `roominfo` as it was.
    OperatorRequest::get(
        address, QCoreApplication::instance(), [](std::optional<QJsonObject> answer) {
            if (answer && answer->contains(QStringLiteral("body")))
                App::roominfo = answer->value(QStringLiteral("body"));
        });
}

QString RoomEntry::queryRoom(const QString& room)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(room));
}

void RoomEntry::pushClassroom(ViewNavigator& navigator)
{
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Landscape);
    // Replacing keeps a second classroom from stacking on the first.
    if (isClassroom(navigator.activeView()))
        navigator.replace([] { return new MainView; });
    else
        navigator.push<MainView>();
}

bool RoomEntry::isClassroom(const View* view)
{
    return qobject_cast<const MainView*>(view) != nullptr;
}
