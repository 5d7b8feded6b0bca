/*
 * Ends a visitor's stay in two polling stages, each with a one second timer. The first showing
 * starts jointimer, which waits for an open signalling channel; if the role is then "1", _timer
 * takes over and compares the clock with endtime. When the time is past, an alert is shown and
 * dismissed, the screen turns to portrait and the landing view is pushed.
 */
#include "components/Visitor/index.h"

#include "classroom/ClassroomShell.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/DeviceServices.h"

#include <QDateTime>
#include <QEvent>

namespace {
const QString timeUpText = QStringLiteral("游客身份访问时间到。");
}

namespace Visitor {

index::index(ClassroomShell& shell, QWidget* parent)
    : QWidget(parent)
    , m_shell(shell)
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // The layer covers its whole parent, so without this it would swallow the clicks meant for the
    // classroom.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    // Coarse timers may fire 5% early: the limit ends at the 601st tick, and the landing
    // view comes 3200 ms after the alert.
    jointimer.setInterval(1000);
    jointimer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(1000);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&jointimer, &QTimer::timeout, this, &index::waitForConnection);
    connect(&_timer, &QTimer::timeout, this, &index::watchEnd);
}

void index::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    endtime = m_clock() + limitSeconds;
    jointimer.start();
}

// Keeps the layer as large as its parent and passes the event on, so the parent still handles its
// own resize.
bool index::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void index::waitForConnection()
{
    const SignallingChannel* connection = App::im;
    if (!connection || !connection->isOpen())
        return;
    jointimer.stop();
    // The role counts only at this moment: a later change neither starts nor lifts it.
    if (User::role.get() != QStringLiteral("1"))
        return;
    // Replaces the value from the first showing, so time spent waiting for the connection does not
    // count.
    endtime = m_clock() + limitSeconds;
    _timer.start();
}

void index::watchEnd()
{
    currenttime = m_clock();
    // The limit itself still belongs to the visitor: with endtime 1600, a clock of 1600 goes on
    // and 1601 ends the stay.
    if (currenttime <= endtime)
        return;
    // Stopped first, or each further tick would raise the alert again.
    _timer.stop();
    m_shell.alert(timeUpText);
    // Passing this as context cancels the pending steps if the layer is destroyed meanwhile.
    QTimer::singleShot(alertShownMs, Qt::PreciseTimer, this, [this] {
        m_shell.dismissAlert(timeUpText);
        DeviceServices::instance().setOrientation(DeviceServices::Orientation::Portrait);
        QTimer::singleShot(landingDelayMs, this, [this] { m_shell.pushBrowserView(); });
    });
}

} // namespace Visitor
