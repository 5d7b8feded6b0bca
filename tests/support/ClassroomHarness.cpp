#include "support/ClassroomHarness.h"

#include "support/Wait.h"

#include "model/App.h"
#include "model/Model.h"
#include "net/SignallingConnection.h"
#include "net/SignallingProtocol.h"
#include "platform/Alert.h"
#include "util/UriCode.h"
#include "views/MainView.h"

#include <QJsonArray>
#include <QJsonDocument>

class ClassroomHarness::LandingView : public View {
public:
    LandingView() { setObjectName("LandingView"); }
};

namespace {
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

ClassroomHarness::ClassroomHarness()
    // The shell's own background requests come on their own schedule, which a loaded
    // machine shifts past any test's first look.
    : m_sent([this] { return server.lastPeer(); },
        [](const QString& text) {
            return text != SignallingProtocol::usersRequest
                && text != SignallingProtocol::historyRequest;
        })
{
    Model::resetForTests();
    server.listen();
    App::imurl = server.imurl();
    navigator.resize(1280, 720);
    navigator.show();
    ViewNavigator::setInstance(&navigator);
    MainView::landingView() = [] { return new LandingView; };
}

ClassroomHarness::~ClassroomHarness()
{
    // Views and alerts go while the navigator instance is still set; clearing it afterwards leaves
    // no global pointing at the destroyed member.
    navigator.popAll();
    const auto open = Alert::openAlerts();
    for (Alert* alert : open)
        alert->dismiss();
    ViewNavigator::setInstance(nullptr);
    MainView::landingView() = nullptr;
    Model::resetForTests();
}

MainView* ClassroomHarness::enter()
{
    const auto before = server.peers().size();
    navigator.push<MainView>();
    testsupport::waitUntil(
        [&] { return server.peers().size() > before && server.lastPeer()->isOpen(); });
    // The channel is open on the client's side too before the test starts talking.
    testsupport::waitUntil([] { return App::im.get() && App::im.get()->isOpen(); });
    m_sent.skipAll();
    return shell();
}

// Null when the active view is not a classroom shell, for example once the landing view is on top.
MainView* ClassroomHarness::shell() const
{
    return qobject_cast<MainView*>(navigator.activeView());
}

void ClassroomHarness::serverSends(const QJsonObject& message)
{
    const QString text = compact(message);
    peer()->sendText(text);
}

void ClassroomHarness::serverSendsUsers(const QList<QJsonObject>& users)
{
    QJsonArray records;
    for (QJsonObject user : users) {
        user.insert("username", UriCode::encodeURI(user.value("username").toString()));
        records.append(user);
    }
    // The records travel as a JSON string inside the message, not as a nested array, so they are
    // serialized twice.
    serverSends({ { "action", "get_users" },
        { "users", QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)) } });
}

QJsonObject ClassroomHarness::userRecord(const QString& id, const QString& name)
{
    return { { "id", id }, { "userid", "u" + id }, { "username", name }, { "role", "4" },
        { "video", "off" }, { "mic", "off" }, { "whiteboard", "off" }, { "sharescreen", "off" },
        { "gaopaiyi", "off" }, { "gag", "off" } };
}

QStringList ClassroomHarness::takeSent()
{
    return m_sent.take();
}

QString ClassroomHarness::waitForSent(int timeoutMs)
{
    return m_sent.waitForNext(timeoutMs);
}

QStringList ClassroomHarness::sentBeforeMarker(int timeoutMs)
{
    return m_sent.beforeMarker(App::im.get(), timeoutMs);
}
