#include "app/Vantorix.h"

#include "app/InvocationLink.h"
#include "classroom/RoomEntry.h"
#include "components/Setup/testEquipment.h"
#include "media/CaptureRegistry.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "net/HttpService.h"
#include "platform/Alerts.h"
#include "platform/DeviceServices.h"
#include "platform/ViewNavigator.h"
#include "util/FileOperate.h"
#include "util/JsonText.h"
#include "util/StrUtil.h"
#include "views/BrowserView.h"
#include "views/ClassroomNavigation.h"
#include "views/MainView.h"
#include "views/MyView.h"
#include "views/NewVersionView.h"

#include <QVBoxLayout>
#include <QWindow>
#include <QXmlStreamReader>

namespace {
const int entryDelayMs = 500;
const QString roomFull = QStringLiteral("直播间人数已满");
} // namespace

Vantorix::Vantorix(QWidget* parent)
    : QWidget(parent)
    , m_navigator(new ViewNavigator(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    ViewNavigator::setInstance(m_navigator);
    MainView::landingView() = [] { return new BrowserView; };
    MyView::openTestEquipment() = [this] { opentestequipment(); };
    m_entryDelay.setSingleShot(true);
    m_entryDelay.setInterval(entryDelayMs);
    connect(&m_entryDelay, &QTimer::timeout, this, &Vantorix::enterRoomNow);
    connect(m_navigator, &ViewNavigator::activeViewChanged, this, [this](View* view) {
        if (m_updatePending && view && !ClassroomNavigation::isClassroom(view)) {
            m_updatePending = false;
            m_navigator->push<NewVersionView>();
        }
        // Entering the classroom has disposed of the landing view's web view.
        if (ClassroomNavigation::isClassroom(view))
            QTimer::singleShot(0, this, &Vantorix::renewSurface);
    });
    m_navigator->push<BrowserView>();
}

Vantorix::~Vantorix()
{
    // The hook holds a pointer to this window, and a call after its destruction would use a dead
    // object.
    MyView::openTestEquipment() = nullptr;
    // Withdrawn only while it is still this window's navigator, so that one registered later by
    // another window stays in place.
    if (ViewNavigator::instance() == m_navigator)
        ViewNavigator::setInstance(nullptr);
}

void Vantorix::renewSurface()
{
    // Once a window has shown a web view, Qt composes all of it through the graphics
    // stack (in software where there is no card) at every update, and keeps doing so
    // after the web view is gone. The classroom updates a little all the time (the
    // notice scrolls), so it gets a fresh native window that Qt fills and flushes in
    // plain raster, where a step costs only the strip it redraws.
    QWindow* window = windowHandle();
    if (!window || window->surfaceType() == QSurface::RasterSurface || !isVisible())
        return;
    const bool active = isActiveWindow();
    const bool placed = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect frame = geometry();
    hide();
    destroy();
    if (placed)
        setGeometry(frame);
    show();
    if (active)
        activateWindow();
}

void Vantorix::start()
{
    DeviceServices& device = DeviceServices::instance();
    device.setKeepAwake(true);
    device.takeBackKey(this);
    // The back key goes out as a bitrate event with the text "back"; whoever listens to that
    // dispatcher tells the two apart by the text.
    connect(&device, &DeviceServices::backKeyPressed, this, [] {
        BitrateEvent::dispatcher().dispatchEvent(
            BitrateEvent(BitrateEvent::ONBITRATECHANGE, 0, QStringLiteral("back")));
    });
    App::init(CaptureRegistry::deviceCameraNames());
    checkPermissionMic();
    device.setAudioRouting(DeviceServices::AudioMode::Voice, true);
    checkUpdate();
}

void Vantorix::checkPermissionMic()
{
    DeviceServices& device = DeviceServices::instance();
    if (device.isGranted(DeviceServices::Permission::Microphone))
        return;
    // The camera step hangs on the answer to this request, granted or not, so the two requests
    // follow one another instead of overlapping.
    device.requestPermission(
        DeviceServices::Permission::Microphone, this, [this](bool) { checkPermissionCamera(); });
}

void Vantorix::checkPermissionCamera()
{
    DeviceServices& device = DeviceServices::instance();
    if (!device.isGranted(DeviceServices::Permission::Camera))
        device.requestPermission(DeviceServices::Permission::Camera, this, [](bool) {});
}

void Vantorix::opentestequipment()
{
    auto* popup = new testEquipment({}, this);
    App::testequipment = popup;
    popup->show();
}

void Vantorix::closetestequipment()
{
    // The cast gives null both when nothing is kept and when the kept object is of another type,
    // and the call then does nothing.
    QWidget* popup = qobject_cast<testEquipment*>(App::testequipment.get());
    if (popup && popup->isVisible())
        popup->close();
}

void Vantorix::doInvokeEvent(const QStringList& arguments)
{
    // An empty list would make an empty link without an action, which kind answers with Exit:
    // without this return a plain start would close the client.
    if (arguments.isEmpty())
        return;
    const QString text = InvocationLink::linkText(arguments);
    switch (InvocationLink::kind(text)) {
    case InvocationLink::Kind::Exit:
        DeviceServices::instance().exit();
        return;
    case InvocationLink::Kind::Ignore:
        return;
    case InvocationLink::Kind::Enter:
        break;
    }
    // parse runs before anything is requested or stored, so an incomplete link leaves the user
    // data and a running entry delay untouched.
    const std::optional<InvocationLink> link = InvocationLink::parse(text);
    if (!link)
        return;
    RoomEntry::requestRoomInfo(App::websiteapi + QStringLiteral("/api/getRoomInfo?room=")
        + RoomEntry::queryRoom(link->visit.room));
    RoomEntry::storeUser(link->visit);
    if (link->maxnum) {
        // The head count decides this entry. A delay still running from an earlier link would
        // enter the room before the count arrives, so it is stopped.
        m_entryDelay.stop();
        checkUserCount(link->visit.room, *link->maxnum);
    } else {
        // Starting a running timer restarts it: two links within 500 ms lead to one entry, 500 ms
        // after the second.
        m_entryDelay.start();
    }
    Alerts::message(App::redirecturl);
}

void Vantorix::checkUserCount(const QString& room, const QString& maxnum)
{
    QString address = App::getusernum;
    address.replace(address.indexOf(QLatin1String("{room}")), 6, RoomEntry::queryRoom(room));
    const std::optional<qint64> limit = StrUtil::leadingInteger(maxnum);
    HttpService::getValue(address, this, [this, limit](std::optional<QJsonValue> answer) {
        if (!answer) {
            enterRoomNow();
            return;
        }
        // An answer that is JSON but no object ("[]", "5", "null") has no count.
        const QJsonValue body = answer->toObject().value(QStringLiteral("body"));
        const std::optional<qint64> count = StrUtil::leadingInteger(JsonText::toText(body));
        if (limit && count && *count < *limit)
            enterRoomNow();
        else
            Alerts::message(roomFull);
    });
}

void Vantorix::enterRoomNow()
{
    ClassroomNavigation::pushClassroom(*m_navigator);
}

void Vantorix::checkUpdate()
{
    HttpService::get(App::checkupdate, this, [this](std::optional<QJsonObject> answer) {
        if (!answer)
            return;
        const QJsonValue version
            = answer->value(QStringLiteral("android")).toObject().value(QStringLiteral("version"));
        // The version may come as a JSON number or as text: 2.5 and " 2.5 " both give 2.5. A
        // missing version reads as empty text, which fails the conversion and clears isNumber.
        bool isNumber = version.isDouble();
        const double offered
            = isNumber ? version.toDouble() : version.toString().trimmed().toDouble(&isNumber);
        // Only a strictly greater version counts, so the installed one is not offered again. The
        // negated comparison also turns away a NaN, for which "<" is false.
        if (!isNumber || !(App::version < offered))
            return;
        App::updatejson = QJsonValue(*answer);
        showUpdate();
    });
}

void Vantorix::showUpdate()
{
    // Pushing over the classroom would end the class: the screen waits until it is left.
    if (ClassroomNavigation::isClassroom(m_navigator->activeView()))
        m_updatePending = true;
    else
        m_navigator->push<NewVersionView>();
}

void Vantorix::readConfig(const QString& path)
{
    QXmlStreamReader xml(FileOperate::readfile(path));
    // Missing or malformed content fails here or ends the loop below, and the server setting stays
    // as it was.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("root"))
        return;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("ip")) {
            const QString ip = xml.readElementText().trimmed();
            // readElementText reports an error when the element contains child elements, and such
            // a text is not used. The first ip element ends the reading even when it is empty.
            if (!ip.isEmpty() && !xml.hasError())
                App::setIp(ip);
            return;
        }
        xml.skipCurrentElement();
    }
}
