#include "RtmpStream.h"

#include "Amf0Writer.h"
#include "RtmpCommand.h"
#include "RtmpCommandName.h"
#include "RtmpConnection.h"
#include "RtmpControl.h"

#include <cmath>

RtmpStream::RtmpStream(RtmpConnection* connection)
    : QObject(connection)
    , m_connection(connection)
{
}

void RtmpStream::attach(quint32 id)
{
    if (m_ended)
        return;
    m_id = id;
    // The id is set before the steps run because they read it. Moving the list out first leaves
    // m_queued empty and keeps the loop independent of it.
    const QList<std::function<void()>> queued = std::exchange(m_queued, {});
    for (const std::function<void()>& step : queued)
        step();
}

void RtmpStream::detach()
{
    m_ended = true;
    m_queued.clear();
}

void RtmpStream::deliver(const RtmpMessage& message)
{
    if (m_ended)
        return;
    if (message.type == RtmpMessage::Audio) {
        // Audio and video times are kept for pause and resume, which send the last one as their
        // position; data messages leave it alone.
        m_lastTimestamp = message.timestamp;
        emit audioReceived(message.payload, message.timestamp);
    } else if (message.type == RtmpMessage::Video) {
        m_lastTimestamp = message.timestamp;
        emit videoReceived(message.payload, message.timestamp);
    } else {
        emit dataReceived(message.payload, message.timestamp);
    }
}

void RtmpStream::reportStatus(const QString& code, bool error)
{
    if (m_ended)
        return;
    // A handler of status may delete or close the stream, and errorStatus must not follow in
    // either case.
    const QPointer<RtmpStream> alive(this);
    emit status(code);
    if (error && alive && !m_ended)
        emit errorStatus(code);
}

void RtmpStream::whenReady(std::function<void()> step)
{
    if (m_ended || !m_connection)
        return;
    if (isReady())
        step();
    else
        m_queued.append(std::move(step));
}

void RtmpStream::sendOnStream(RtmpMessage message)
{
    if (m_ended || !m_connection)
        return;
    message.streamId = m_id;
    m_connection->send(message);
}

void RtmpStream::sendCommand(const QString& name, const QList<Amf0Value>& arguments)
{
    RtmpCommand command;
    command.name = name;
    command.arguments = arguments;
    RtmpMessage message;
    message.type = RtmpMessage::Amf0Command;
    message.chunkStreamId = RtmpMessage::StreamCommandChunkStream;
    message.payload = command.encode();
    // The payload is encoded now, so a queued pause keeps the timestamp of the moment it was asked
    // for; the stream id is filled in on sending.
    whenReady([this, message] { sendOnStream(message); });
}

void RtmpStream::publish(const QString& name)
{
    sendCommand(RtmpCommandName::Publish,
        { Amf0Value::string(name), Amf0Value::string(RtmpCommandName::LiveType) });
}

void RtmpStream::play(const QString& name)
{
    sendCommand(RtmpCommandName::Play, { Amf0Value::string(name), Amf0Value::number(-1) });
    sendBufferLength();
}

void RtmpStream::pause()
{
    sendCommand(
        RtmpCommandName::Pause, { Amf0Value::boolean(true), Amf0Value::number(m_lastTimestamp) });
}

void RtmpStream::resume()
{
    sendCommand(
        RtmpCommandName::Pause, { Amf0Value::boolean(false), Amf0Value::number(m_lastTimestamp) });
}

void RtmpStream::setBufferTime(double seconds)
{
    m_bufferTime = qMax(0.0, seconds);
    sendBufferLength();
}

void RtmpStream::sendBufferLength()
{
    // A user control message belongs to the connection: it travels on message stream 0
    // and names the stream in its data.
    whenReady([this] {
        if (m_ended || !m_connection)
            return;
        m_connection->send(RtmpControl::userControl(
            RtmpControl::SetBufferLength, m_id, quint32(std::lround(m_bufferTime * 1000))));
    });
}

void RtmpStream::sendMedia(
    quint8 type, quint32 chunkStream, const QByteArray& body, quint32 timestampMs)
{
    if (!isReady())
        return;
    RtmpMessage message;
    message.type = type;
    message.chunkStreamId = chunkStream;
    message.timestamp = timestampMs;
    message.payload = body;
    sendOnStream(std::move(message));
}

void RtmpStream::sendAudio(const QByteArray& body, quint32 timestampMs)
{
    sendMedia(RtmpMessage::Audio, RtmpMessage::AudioChunkStream, body, timestampMs);
}

void RtmpStream::sendVideo(const QByteArray& body, quint32 timestampMs)
{
    sendMedia(RtmpMessage::Video, RtmpMessage::VideoChunkStream, body, timestampMs);
}

void RtmpStream::sendData(const QByteArray& body, quint32 timestampMs)
{
    sendMedia(RtmpMessage::Amf0Data, RtmpMessage::StreamCommandChunkStream, body, timestampMs);
}

void RtmpStream::sendMetaData(const Amf0Value& metadata)
{
    sendData(Amf0Writer::encode({ Amf0Value::string(RtmpCommandName::SetDataFrame),
        Amf0Value::string(RtmpCommandName::OnMetaData), metadata }));
}

void RtmpStream::close()
{
    if (m_ended)
        return;
    if (isReady() && m_connection) {
        RtmpCommand command;
        command.name = RtmpCommandName::DeleteStream;
        command.arguments = { Amf0Value::number(m_id) };
        // Sent through the connection, on stream 0, with the id as an argument, and before detach.
        m_connection->sendCommand(command);
    }
    detach();
}
