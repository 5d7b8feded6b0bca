#include "net/HeartBeat.h"

#include "model/App.h"
#include "net/SignallingConnection.h"

#include <QtEndian>

HeartBeat& App::hb()
{
    static HeartBeat heartBeat;
    return heartBeat;
}

HeartBeat::HeartBeat(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &HeartBeat::tick);
}

void HeartBeat::start()
{
    if (m_timer.isActive())
        return;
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
    qToBigEndian(number, bytes.data());
    return bytes;
}

void HeartBeat::tick()
{
    const quint32 number = m_counter++;
    if (SignallingConnection* connection = App::im)
        connection->ping(payload(number));
}
