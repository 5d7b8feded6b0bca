/*
 * Hosts a web view that is created on the first activation and disposed of on removal. Each
 * location the page reports is turned into a route, which may enter a room, hand an address to the
 * device or load a page after a delay. Bitrate events from the shared dispatcher also steer the
 * page. The web view can be gone while the view still lives, so handlers that may run late test
 * m_web first.
 */
#include "views/BrowserView.h"

#include "classroom/LandingLocation.h"
#include "classroom/RoomEntry.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "platform/DeviceServices.h"
#include "platform/WebView.h"
#include "util/OutsideAddress.h"
#include "views/ClassroomNavigation.h"

#include <QTimer>

namespace {
// The WeChat Pay page needs this long to settle before the site takes over again.
const int payingReturnDelayMs = 3000;
} // namespace

BrowserView::BrowserView(QWidget* parent)
    : View(parent)
{
    setWindowTitle(QString());
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xCE, 0xD2, 0xD0));
    setPalette(background);
    // Without this the window colour set in the palette would not be painted.
    setAutoFillBackground(true);
}

BrowserView::~BrowserView()
{
    // Base destructors no longer reach this override, so the clean-up is called here. A second run
    // is harmless to the web view, because m_web is null by then.
    removed();
}

void BrowserView::activated()
{
    // m_shown is not reset, so a later activation neither creates a second web view nor connects
    // the bus twice.
    if (m_shown)
        return;
    m_shown = true;
    showweb();
    connect(&BitrateEvent::dispatcher(), &EventDispatcher::event, this, &BrowserView::onBus);
}

void BrowserView::showweb()
{
    m_web = WebView::create(this);
    m_web->setGeometry(rect());
    connect(m_web, &WebView::locationChanged, this, &BrowserView::onLocationChanging);
    const QString redirect = App::redirecturl;
    if (!redirect.isEmpty()) {
        // Emptied before loading, so that the redirect is used for one start and the next view
        // begins at App::website.
        App::redirecturl = QString();
        m_web->load(redirect);
    } else {
        m_web->load(App::website);
    }
}

void BrowserView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    // A resize can come before the first activation; showweb then takes the size from rect().
    if (m_web)
        m_web->setGeometry(rect());
}

void BrowserView::removed()
{
    if (m_web) {
        m_web->dispose();
        m_web->deleteLater();
        m_web = nullptr;
    }
    App::browserwindow = nullptr;
}

void BrowserView::onLocationChanging(const QString& location)
{
    if (!m_web)
        return;
    const LandingLocation route = LandingLocation::route(location);
    DeviceServices& device = DeviceServices::instance();
    switch (route.kind) {
    case LandingLocation::Kind::None:
        break;
    case LandingLocation::Kind::EnterRoom:
        enterRoom(route.visit);
        break;
    case LandingLocation::Kind::OpenAppAndGoHome:
        m_web->load(App::website);
        device.openUrl(route.address);
        break;
    case LandingLocation::Kind::OpenBrowserAndGoBack:
        m_web->goBack();
        // The page goes back whether or not the address passes this test.
        if (OutsideAddress::isWebAddress(route.address))
            device.openUrl(route.address);
        break;
    case LandingLocation::Kind::LoadLater:
        QTimer::singleShot(payingReturnDelayMs, this, [this, address = route.address] {
            // The web view may be removed during the delay. If this view itself is destroyed, the
            // timer's context object cancels the call.
            if (m_web)
                m_web->load(address);
        });
        break;
    case LandingLocation::Kind::OpenBrowser:
        if (OutsideAddress::isWebAddress(route.address))
            device.openUrl(route.address);
        break;
    }
}

void BrowserView::enterRoom(const RoomVisit& visit)
{
    getroominfo(visit.room);
    RoomEntry::storeUser(visit);
    // The classroom covers this view and so disposes of the web view, which must not
    // happen inside the web view's own report of its location.
    QTimer::singleShot(0, this, [this] {
        // The navigator is looked up when the timer fires, since the view may have left its stack
        // by then.
        if (ViewNavigator* stack = navigator())
            ClassroomNavigation::pushClassroom(*stack);
    });
}

void BrowserView::getroominfo(const QString& room)
{
    RoomEntry::requestRoomInfo(App::websiteapi + QStringLiteral("/index.php/api/getRoomInfo?room=")
        + RoomEntry::queryRoom(room));
}

void BrowserView::onBus(const BitrateEvent& event)
{
    // The connection outlasts removed(), so an event can arrive when there is no web view to act
    // on.
    if (!m_web || event.type != BitrateEvent::ONBITRATECHANGE)
        return;
    switch (event.code) {
    case 0:
        m_web->goBack();
        break;
    case 1:
        if (!App::redirecturl->isEmpty())
            m_web->load(App::redirecturl);
        break;
    case 2:
        m_web->hide();
        break;
    default:
        break;
    }
}
