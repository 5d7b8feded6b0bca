#pragma once

#include "RtmpMessage.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class Amf0Value;
struct RtmpCommand;
class RtmpConnection;

// One stream of an RtmpConnection, made by RtmpConnection::createStream. Commands asked
// for before the server has given the stream its id go out once it has; audio, video and
// data before then are dropped. Payloads are FLV tag bodies, timestamps in milliseconds.
// Once the connection closes or ends the stream sends and reports nothing.
class RtmpStream : public QObject {
    Q_OBJECT

public:
    bool isReady() const { return m_id != 0; }
    quint32 streamId() const { return m_id; }

    void publish(const QString& name);
    // Live only: the play start is -1. Calling it again sends another "play" on the stream.
    void play(const QString& name);
    void pause();
    void resume();
    // Sent to the server as the Set Buffer Length of the stream, now and after each play.
    void setBufferTime(double seconds);
    double bufferTime() const { return m_bufferTime; }

    void sendAudio(const QByteArray& body, quint32 timestampMs);
    void sendVideo(const QByteArray& body, quint32 timestampMs);
    // An AMF0 data message body as it is.
    void sendData(const QByteArray& body, quint32 timestampMs = 0);
    // "@setDataFrame" for "onMetaData" with the given object, which the server keeps and
    // hands to every player.
    void sendMetaData(const Amf0Value& metadata);
    // Deletes the stream on the server and ends it here; reports nothing.
    void close();

signals:
    void status(const QString& code);
    // After `status`, for a status the server sent at the level "error".
    void errorStatus(const QString& code);
    void audioReceived(const QByteArray& body, quint32 timestampMs);
    void videoReceived(const QByteArray& body, quint32 timestampMs);
    void dataReceived(const QByteArray& body, quint32 timestampMs);

private:
    friend class RtmpConnection;
    explicit RtmpStream(RtmpConnection* connection);

    void attach(quint32 id);
    void detach();
    void deliver(const RtmpMessage& message);
    void reportStatus(const QString& code, bool error = false);
    void sendCommand(const QString& name, const QList<Amf0Value>& arguments);
    void sendBufferLength();
    void whenReady(std::function<void()> step);
    void sendOnStream(RtmpMessage message);
    void sendMedia(quint8 type, quint32 chunkStream, const QByteArray& body, quint32 timestampMs);

    QPointer<RtmpConnection> m_connection;
    quint32 m_id = 0;
    bool m_ended = false;
    double m_bufferTime = 0;
    quint32 m_lastTimestamp = 0;
    QList<std::function<void()>> m_queued;
};
