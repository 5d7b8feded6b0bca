/*
 * Connects the signals of an RTMP connection and its stream to lists that a test can read or wait
 * on. On the automatic path, the success status opens the stream, its recorders are connected, and
 * only then does the callback receive it.
 */
#include "RtmpTestClient.h"

#include "Wait.h"

#include "rtmp/Amf0Reader.h"
#include "rtmp/RtmpCommandName.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

RtmpTestClient::RtmpTestClient()
{
    QObject::connect(&connection, &RtmpConnection::status, [this](const QString& code) {
        statuses.append(code);
        if (m_opensStream && code == RtmpStatus::ConnectSuccess)
            openStream();
    });
}

RtmpTestClient::RtmpTestClient(const QString& address, std::function<void(RtmpStream*)> onStream)
    : RtmpTestClient()
{
    // The callback and the flag are set before connecting, since the status handler uses both.
    m_onStream = std::move(onStream);
    m_opensStream = true;
    connection.connectToServer(address);
}

bool RtmpTestClient::connectTo(const QString& address)
{
    connection.connectToServer(address);
    // Any entry ends the wait, so the list must be empty beforehand for the result to describe
    // this attempt.
    return testsupport::waitUntil([&] { return !statuses.isEmpty(); })
        && statuses.last() == RtmpStatus::ConnectSuccess;
}

bool RtmpTestClient::waitForStatus(const QString& code, int timeoutMs) const
{
    // A status recorded before the call counts too, and the wait then ends at once.
    return testsupport::waitUntil(
        [&] { return streamStatuses.contains(code) || statuses.contains(code); }, timeoutMs);
}

Amf0Value RtmpTestClient::metadata() const
{
    // nginx hands the metadata on without the "@setDataFrame" the publisher put first.
    for (auto values = data.crbegin(); values != data.crend(); ++values) {
        // Going backwards makes the latest match win; a name without a value after it is passed
        // over.
        if (values->size() >= 2 && values->first().toString() == RtmpCommandName::OnMetaData)
            return values->at(1);
    }
    return Amf0Value::undefined();
}

RtmpStream* RtmpTestClient::openStream()
{
    stream = connection.createStream();
    QObject::connect(
        stream, &RtmpStream::status, [this](const QString& code) { streamStatuses.append(code); });
    QObject::connect(
        stream, &RtmpStream::audioReceived, [this](const QByteArray& body, quint32 ts) {
            audio.append({ body, ts });
        });
    QObject::connect(
        stream, &RtmpStream::videoReceived, [this](const QByteArray& body, quint32 ts) {
            video.append({ body, ts });
        });
    QObject::connect(stream, &RtmpStream::dataReceived, [this](const QByteArray& body, quint32 ts) {
        // Kept even when decoding fails, so the same index in rawData and data may mean different
        // messages.
        rawData.append({ body, ts });
        if (std::optional<QList<Amf0Value>> values = Amf0Reader::readAll(body))
            data.append(*values);
    });
    // Called last, so that whatever the server sends in answer to publishing or playing is
    // recorded.
    if (m_onStream)
        m_onStream(stream);
    return stream;
}
