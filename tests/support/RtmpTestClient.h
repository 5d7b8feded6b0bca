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
// messages decoded from AMF0. `onStream` is called with the stream as soon as the
// connection succeeds, to publish or play on it.
class RtmpTestClient {
public:
    explicit RtmpTestClient(const QString& address, std::function<void(RtmpStream*)> onStream = {});

    bool waitForStatus(const QString& code, int timeoutMs = 5000) const;
    // The object of the latest "onMetaData" data message; undefined when none came.
    Amf0Value metadata() const;

    RtmpConnection connection;
    RtmpStream* stream = nullptr;
    QStringList statuses;
    QStringList streamStatuses;
    QList<QPair<QByteArray, quint32>> audio, video;
    QList<QList<Amf0Value>> data;

private:
    void openStream();

    std::function<void(RtmpStream*)> m_onStream;
};
