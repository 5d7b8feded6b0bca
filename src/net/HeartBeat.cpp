/*
 * Drives the channel's pings from one repeating timer, which start, stop and reset control. Each
 * tick takes the next number and pings whatever channel `im` holds at that moment.
 */
#include "net/HeartBeat.h"

#include "model/App.h"

#include <QtEndian>

HeartBeat& HeartBeat::instance()
{
    static HeartBeat heartBeat;
    return heartBeat;
}

HeartBeat::HeartBeat(QObject* parent)
    : QObject(parent)
{
    // Coarse timers may fire 5% early; the room sees a ping every 5000 ms.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HeartBeat::tick);
}

void HeartBeat::start()
{
    if (m_timer.isActive())
        return;
    // The interval is read here, so a changed `timeout` counts from the next start or reset.
    m_timer.start(int(timeout));
}

void HeartBeat::stop()
{
    m_timer.stop();
}

void HeartBeat::reset()
{
    stop();
    start();
}

QByteArray HeartBeat::payload(quint32 number)
{
    QByteArray bytes(4, '\0');
    // Number 258 becomes the bytes 00 00 01 02.
    qToBigEndian(number, bytes.data());
    return bytes;
}

void HeartBeat::tick()
{
    const quint32 number = m_counter++;
    if (SignallingChannel* connection = App::im)
        connection->ping(payload(number));
}
