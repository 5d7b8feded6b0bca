/*
 * Stores the roll call's length, shows the pane, and after a delay sends the pane's component a
 * start message with the caller's id. The length is stored first, so it is in place before the
 * pane appears.
 */
#include "classroom/RollCallHandler.h"

#include "classroom/ClassroomShell.h"
#include "model/App.h"
#include "model/ICommunication.h"
#include "net/SignallingProtocol.h"

#include <QJsonObject>
#include <QTimer>

#include <climits>
#include <cmath>

using namespace SignallingProtocol;

namespace {

// A roll call's seconds: a whole number, 0 for anything that is not a positive number.
int wholeSeconds(const QJsonValue& value)
{
    double seconds = 0;
    if (value.isDouble()) {
        seconds = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        seconds = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            seconds = 0;
    }
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0))
        return 0;
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    // Below the cap the fraction is cut: "12.7" gives 12 and 0.5 gives 0.
    if (seconds >= double(INT_MAX))
        return INT_MAX;
    return int(std::trunc(seconds));
}

} // namespace

RollCallHandler::RollCallHandler(ClassroomShell& shell, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
{
}

void RollCallHandler::callTheRoll(const QJsonObject& message)
{
    App::calltherolltime = wholeSeconds(message.value(Key::second));
    m_shell.showCallTheRollPane();
    const QJsonValue fromid = message.value(Key::fromid);
    // The id is copied, as the message may be gone when the timer fires. The component is looked
    // up only then and may be absent.
    QTimer::singleShot(startDelayMs, this, [this, fromid] {
        if (ICommunication* respond = m_shell.callTheRollRespond())
            respond->setMessage({ { Key::action, Action::start }, { Key::fromid, fromid } });
    });
}
