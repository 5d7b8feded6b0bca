#include "classroom/RollCallHandler.h"

#include "classroom/ClassroomShell.h"
#include "classroom/DelayedCalls.h"
#include "model/App.h"
#include "model/ICommunication.h"
#include "net/SignallingProtocol.h"

#include <QJsonObject>

#include <cmath>

using namespace SignallingProtocol;

namespace {

// The longest roll call taken: beyond it ("inf" read as a number, say) the countdown
// would outlast any class.
constexpr double kMaxSeconds = 24 * 60 * 60;

// A roll call's seconds: a whole number, 0 for anything that is not a positive number
// of at most a day.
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
    if (!std::isfinite(seconds) || !(seconds > 0) || seconds > kMaxSeconds)
        return 0;
    return int(std::trunc(seconds));
}

} // namespace

RollCallHandler::RollCallHandler(ClassroomShell& shell, DelayedCalls& delays, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
    , m_delays(delays)
{
}

void RollCallHandler::callTheRoll(const QJsonObject& message)
{
    App::calltherolltime = wholeSeconds(message.value(Key::second));
    m_shell.showCallTheRollPane();
    const QJsonValue fromid = message.value(Key::fromid);
    ++m_pendingStarts;
    m_delays.after(startDelayMs, [this, fromid] {
        --m_pendingStarts;
        if (ICommunication* respond = m_shell.callTheRollRespond())
            respond->setMessage({ { Key::action, Action::start }, { Key::fromid, fromid } });
    });
}
