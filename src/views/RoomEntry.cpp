#include "views/RoomEntry.h"

#include "model/App.h"
#include "model/User.h"
#include "platform/DeviceServices.h"
#include "views/OperatorRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>

namespace {
const char* classroomMark = "vantorixClassroom";
}

void RoomEntry::storeUser(const RoomVisit& visit)
{
    User::id = QString::number(QDateTime::currentMSecsSinceEpoch());
    User::userid = visit.userid;
    User::username = visit.username;
    User::room = visit.room;
    User::role = visit.role;
    if (visit.returnAddress)
        App::redirecturl = *visit.returnAddress;
}

void RoomEntry::requestRoomInfo(const QString& address)
{
    OperatorRequest::get(address, QCoreApplication::instance(), [](std::optional<QJsonObject> answer) {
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
    if (!classroomFactory())
        return;
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Landscape);
    const ViewFactory make = [] {
        View* view = classroomFactory()();
        view->setProperty(classroomMark, true);
        return view;
    };
    if (isClassroom(navigator.activeView()))
        navigator.replace(make);
    else
        navigator.push(make);
}

bool RoomEntry::isClassroom(const View* view)
{
    return view && view->property(classroomMark).toBool();
}

ViewFactory& RoomEntry::classroomFactory()
{
    static ViewFactory factory;
    return factory;
}
