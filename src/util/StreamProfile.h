#pragma once

#include <QStringList>

// The stream address profiles. Each answers, for a stream id, the push server, push
// stream name, pull server and pull stream name.
namespace StreamProfile {

// By profile name: "custom" uses the room's own server for both directions, "cloud",
// "aliyun" and "baidu" the content-delivery profiles; any other name gives four
// placeholder texts that reach no server.
QStringList getstream(const QString& profile, const QString& customServer, const QString& streamId);

// The expiry that signed addresses carry: now, in whole seconds, plus one hour.
qint64 expiryTime();

} // namespace StreamProfile

class CloudRtmp {
public:
    CloudRtmp() = delete;
    static QStringList getRtmpUrl(const QString& streamId);
    static QStringList getRtmpUrl(const QString& streamId, qint64 expiry);
};

class AliyunRtmp {
public:
    AliyunRtmp() = delete;
    static QStringList getRtmpUrl(const QString& streamId);
    static QStringList getRtmpUrl(const QString& streamId, qint64 expiry);
};

class BaiduRtmp {
public:
    BaiduRtmp() = delete;
    static QStringList getRtmpUrl(const QString& streamId);
};
