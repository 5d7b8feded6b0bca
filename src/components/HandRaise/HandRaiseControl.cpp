/*
 * Turns a hand-up command into a message to the shell and runs the countdown that follows a raised
 * hand. A tap on either button just emits tapped; handup does the work when it is called, choosing
 * between giving the floor back, asking for it and raising the hand. A running m_timer is the mark
 * of a raised hand that still waits. The seconds change through setHandtime alone, and the label
 * follows its signal.
 */
#include "components/HandRaise/HandRaiseControl.h"

#include "components/HandRaise/HandRaiseStyle.h"
#include "components/Module/ToolButtons.h"
#include "model/App.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "util/JsonText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

HandRaiseControl::HandRaiseControl(QWidget* parent)
    : QWidget(parent)
    , m_handon(ToolButtons::make("handon", "举手", this))
    , m_handoff(ToolButtons::make("handoff", "放下", this))
    , m_handtimeLabel(new QLabel(this))
    , m_handtime(App::handtime)
{
    setObjectName("handraise");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(HandRaiseStyle::spacing);
    m_handtimeLabel->setObjectName("handtime");
    QPalette seconds = m_handtimeLabel->palette();
    seconds.setColor(QPalette::WindowText, QColor(HandRaiseStyle::handtime));
    m_handtimeLabel->setPalette(seconds);
    m_handtimeLabel->setContentsMargins(
        HandRaiseStyle::handtimePadding, 0, HandRaiseStyle::handtimePadding, 0);
    row->addWidget(m_handon);
    row->addWidget(m_handoff);
    row->addWidget(m_handtimeLabel);
    m_handoff->hide();
    m_handtimeLabel->hide();

    connect(m_handon, &QToolButton::clicked, this, &HandRaiseControl::tapped);
    connect(m_handoff, &QToolButton::clicked, this, &HandRaiseControl::tapped);
    const auto showSeconds
        = [this](int seconds) { m_handtimeLabel->setText(QStringLiteral("%1 秒").arg(seconds)); };
    // The signal comes only with a change, so the starting number has to be written here.
    showSeconds(m_handtime);
    connect(this, &HandRaiseControl::handtimeChanged, m_handtimeLabel, showSeconds);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &HandRaiseControl::countDown);
}

void HandRaiseControl::handup()
{
    using SignallingProtocol::on;
    // The order of the checks matters: a device that is on wins over the room's autoMic, and both
    // paths return before the countdown could refuse them.
    if (User::video.get() == on || User::mic.get() == on) {
        // With the camera on the tap gives the floor back; with the microphone alone it
        // asks for the camera as well.
        ShellMessages::send(ShellMessages::floorRequest(User::video.get() != on));
        return;
    }
    const QJsonValue roominfo = App::roominfo;
    if (roominfo.isObject()
        && JsonText::toText(roominfo.toObject().value("autoMic")) == QLatin1String("1")) {
        ShellMessages::send(ShellMessages::floorRequest(true));
        return;
    }
    // While the countdown runs, a second request is refused and nothing is sent.
    if (m_timer.isActive()) {
        Alerts::message("请稍等片刻再申请。");
        return;
    }
    ShellMessages::send(ShellMessages::handMessage());
    Alerts::message("您的请求已经发送，请等待审核。");
    m_handon->hide();
    // The number is set before the label shows, so a value left from an earlier run is not seen.
    setHandtime(App::handtime);
    m_handtimeLabel->show();
    m_timer.start();
}

void HandRaiseControl::countDown()
{
    setHandtime(m_handtime - 1);
    // Zero still gets its full second: from 3 the ticks give 2, 1, 0 and then -1, and the fourth
    // one ends the wait. The -1 is replaced before the label can repaint, though handtimeChanged
    // does carry it.
    if (m_handtime >= 0)
        return;
    m_timer.stop();
    setHandtime(App::handtime);
    m_handtimeLabel->hide();
    m_handon->show();
    App::handlist().removeId(User::id);
}

void HandRaiseControl::setHandtime(int seconds)
{
    if (m_handtime == seconds)
        return;
    m_handtime = seconds;
    emit handtimeChanged(seconds);
}

void HandRaiseControl::stopCountdown()
{
    // Neither button is touched here: handon, hidden by handup, comes back through
    // showFloor(false).
    m_timer.stop();
    m_handtimeLabel->hide();
    setHandtime(App::handtime);
}

void HandRaiseControl::showFloor(bool hasFloor)
{
    m_handoff->setVisible(hasFloor);
    m_handon->setVisible(!hasFloor);
}
