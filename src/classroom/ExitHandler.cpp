/*
 * Ends the participant's visit, either through a pop-up or through a timed chain. The chain of
 * secondLogin is an alert, the portrait screen 3000 ms later, and the browser and the exit after
 * another 200 ms. Both timers are bound to this object, so destroying it during a wait ends the
 * chain without the exit.
 */
#include "classroom/ExitHandler.h"

#include "classroom/ClassroomShell.h"
#include "classroom/MessageValues.h"
#include "model/App.h"
#include "net/SignallingProtocol.h"
#include "platform/DeviceServices.h"
#include "util/OutsideAddress.h"

#include <QJsonObject>
#include <QTimer>
#include <QUrl>

namespace {
const QString secondLoginText = QStringLiteral("你的账号异地登陆,你被挤下线");
} // namespace

ExitHandler::ExitHandler(ClassroomShell& shell, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
{
}

void ExitHandler::forceExit(const QJsonObject& message)
{
    using SignallingProtocol::Key::touser;
    using SignallingProtocol::Key::userid;
    // A touser that is missing or no object becomes an empty object, so the account check still
    // gets a text to compare.
    const QJsonObject to = message.value(touser).toObject();
    if (MessageValues::isOwn(MessageValues::text(to.value(userid))))
        m_shell.openForceExit();
}

void ExitHandler::secondLogin()
{
    m_shell.alert(secondLoginText);
    // A coarse timer of this length may fire 150 ms early.
    QTimer::singleShot(secondLoginPortraitDelayMs, Qt::PreciseTimer, this, [this] {
        // The shell finds an alert by its text, so this must be the same constant that opened it.
        m_shell.dismissAlert(secondLoginText);
        DeviceServices& device = DeviceServices::instance();
        device.setOrientation(DeviceServices::Orientation::Portrait);
        // The capture refers to the DeviceServices object itself, not to the local name, so it
        // remains usable after the outer call has returned.
        QTimer::singleShot(secondLoginExitDelayMs, this, [&device] {
            // The return address came from a link or page: only a web address goes to
            // the browser.
            const QUrl address(App::redirecturl.get());
            if (OutsideAddress::isWebAddress(address))
                device.openUrl(address.toString());
            // Runs whether or not an address was opened.
            device.exit();
        });
    });
}
