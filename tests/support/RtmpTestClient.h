#pragma once

#include "rtmp/Amf0Value.h"
#include "rtmp/RtmpConnection.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class RtmpStream;

// One of our connections with one stream, recording what the server sends: connection
// and stream statuses, audio and video tag bodies with their timestamps, and data
// messages as they came and decoded from AMF0. Made with an address, it connects at once
// and opens its stream as soon as the connection succeeds, handing it to `onStream` to
// publish or play on; made without, the test connects and opens the stream itself.
class RtmpTestClient {
public:
    RtmpTestClient();
    explicit RtmpTestClient(const QString& address, std::function<void(RtmpStream*)> onStream = {});

    // Connects and waits for the first status; true when it is success.
    bool connectTo(const QString& address);
    RtmpStream* openStream();

    bool waitForStatus(const QString& code, int timeoutMs = 5000) const;
    // The object of the latest "onMetaData" data message; undefined when none came.
    Amf0Value metadata() const;

    RtmpConnection connection;
    RtmpStream* stream = nullptr;
    QStringList statuses;
    QStringList streamStatuses;
    QList<QPair<QByteArray, quint32>> audio, video, rawData;
    QList<QList<Amf0Value>> data;

private:
    std::function<void(RtmpStream*)> m_onStream;
    bool m_opensStream = false;
};
