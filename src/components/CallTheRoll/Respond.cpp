/*
 * Runs a roll-call countdown whose counter is the label's own text. Room messages, local commands
 * and the button all go through communication(), which chooses between start() and respond(). A
 * countdown ends either in tick() at zero or in respond() once the answer has been sent, and both
 * stop the timer before they report.
 */
#include "components/CallTheRoll/Respond.h"

#include "model/App.h"
#include "net/ShellMessages.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "util/JsonText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Respond::Respond(QWidget* parent)
    : QWidget(parent)
    , m_second(new QLabel(this))
    , m_respond(new QPushButton(QStringLiteral("签到"), this))
{
    setObjectName(QStringLiteral("_CallTheRollRespond"));
    auto* column = new QVBoxLayout(this);
    auto* time = new QHBoxLayout;
    time->setObjectName(QStringLiteral("_time"));
    auto* prompt = new QLabel(QStringLiteral("点名签到，剩余秒数："), this);
    m_second->setObjectName(QStringLiteral("_second"));
    m_second->setTextFormat(Qt::PlainText);
    time->addStretch();
    time->addWidget(prompt);
    time->addWidget(m_second);
    time->addStretch();
    column->addLayout(time);
    m_respond->setObjectName(QStringLiteral("respond"));
    m_respond->setProperty("skin", "controlBarButton");
    column->addWidget(m_respond, 0, Qt::AlignHCenter);
    connect(m_respond, &QPushButton::clicked, this, [this] {
        communication({ { QStringLiteral("action"), QStringLiteral("respond") } });
    });

    // The seconds are shown to the user: a coarse timer would let them drift.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Respond::tick);
}

void Respond::setMessage(const QJsonObject& message)
{
    communication(message);
}

void Respond::communication(const QJsonObject& command)
{
    const QString action = command.value(QLatin1String("action")).toString();
    if (action == SignallingProtocol::Action::start)
        start(JsonText::toText(command.value(SignallingProtocol::Key::fromid)));
    else if (action == QLatin1String("respond"))
        respond();
}

void Respond::start(const QString& fromid)
{
    m_timer.stop();
    // The first tick comes one full interval later, so the starting number also stays up for its
    // whole second.
    m_second->setText(QString::number(App::calltherolltime.get()));
    m_fromid = fromid;
    m_timer.start();
}

void Respond::tick()
{
    // From 2, the ticks show 1 and then 0, and the third reports the end, so 0 is visible for a
    // second too. Text that is no number reads as 0 and ends the count.
    const int left = m_second->text().toInt();
    if (left <= 0) {
        m_timer.stop();
        report("0");
        return;
    }
    m_second->setText(QString::number(left - 1));
}

void Respond::respond()
{
    // An answer that never left counts for nothing: the count goes on for another tap.
    if (!ShellMessages::send(ShellMessages::rollCallAnswer(m_fromid)))
        return;
    // Stopped before the report: if the callback starts a new roll call, a later stop would end
    // that one instead.
    m_timer.stop();
    report("1");
    Alerts::message(QStringLiteral("签到成功。"));
}

void Respond::report(const char* state)
{
    if (callback)
        callback({ { QStringLiteral("action"), callbackAction },
            { QStringLiteral("state"), QString::fromLatin1(state) } });
}
