/*
 * Runs the countdown that ends the program, keeping the remaining seconds in the shared
 * App::forceexitsecond rather than in the window. show() writes the first text and starts the
 * timer, and each timeout runs tick(), which lowers the counter and finally closes the signalling
 * channel and asks the device to exit. communication() is the direct way out and does not wait for
 * the counter.
 */
#include "components/Exit/ForceExit.h"

#include "model/App.h"
#include "platform/DeviceServices.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString secondsLeft = QStringLiteral(" 秒后自动退出");
}

ForceExit::ForceExit(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_second(this)
    , m_message(App::forceexitmessage, this)
{
    setFixedSize(popupWidth, popupHeight);
    m_message.setTextFormat(Qt::PlainText);
    m_message.setAlignment(Qt::AlignCenter);
    m_message.setGeometry(10, 30, popupWidth - 20, 30);
    m_second.setTextFormat(Qt::PlainText);
    m_second.setAlignment(Qt::AlignCenter);
    m_second.setGeometry(10, 80, popupWidth - 20, 30);
    m_countdown.setInterval(1000);
    m_countdown.setTimerType(Qt::PreciseTimer);
    connect(&m_countdown, &QTimer::timeout, this, &ForceExit::tick);
}

QPoint ForceExit::centreOn(const QSize& screen)
{
    // A 1920 x 1080 screen gives 960 - 140 = 820 and 540 - 70 = 470. The result is relative to the
    // screen, so show() adds the screen's own top-left corner.
    return { screen.width() / 2 - popupWidth / 2, screen.height() / 2 - popupHeight / 2 };
}

void ForceExit::show(const QString&, const QString&)
{
    // Written before the window opens, because the first timeout comes only a second later.
    m_second.setText(QString::number(App::forceexitsecond) + secondsLeft);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft() + centreOn(screen->geometry().size()));
    QWidget::show();
    m_countdown.start();
}

void ForceExit::tick()
{
    App::forceexitsecond = App::forceexitsecond - 1;
    // Zero is still shown for a full second: starting from 2, the ticks show 1 and 0, and the
    // third one exits.
    if (App::forceexitsecond >= 0) {
        m_second.setText(QString::number(App::forceexitsecond) + secondsLeft);
        return;
    }
    m_countdown.stop();
    if (SignallingChannel* connection = App::im)
        connection->close();
    DeviceServices::instance().exit();
}

void ForceExit::communication(const QJsonObject& command)
{
    if (command.value(QStringLiteral("action")).toString() != QStringLiteral("exit"))
        return;
    DeviceServices& device = DeviceServices::instance();
    device.exit();
    // The pop-up may be gone by then (it is deleted on close); the second ask is not.
    QTimer::singleShot(500, &device, [&device] { device.exit(); });
    close();
}
