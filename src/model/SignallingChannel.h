#pragma once

#include <QByteArray>
#include <QString>

// What the rest of the client may do with the room's current signalling channel (`im`
// of App), whatever carries it.
class SignallingChannel {
public:
    virtual ~SignallingChannel() = default;

    virtual bool isOpen() const = 0;
    // One text message; dropped while the channel is not open.
    virtual void send(const QString& text) = 0;
    virtual void ping(const QByteArray& payload) = 0;
    virtual void close() = 0;
};
