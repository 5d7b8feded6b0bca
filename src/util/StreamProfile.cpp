/*
 * Builds the push and pull addresses of a stream for a named profile. getstream picks the
 * profile's class and cuts its list down to four texts: push server, push name, pull server, pull
 * name. The classes take hosts and keys from Settings at each call, so a changed setting shows in
 * the next address. Two of them sign names with an MD5 digest over the stream, an expiry time and
 * a key.
 */
#include "util/StreamProfile.h"

#include "util/MD5.h"
#include "util/Settings.h"

#include <QDateTime>

namespace {
// "AppName" is the application name itself on both of these profiles.
const QString appName = QStringLiteral("AppName");
const QString cloudApp = QStringLiteral("live");
} // namespace

namespace StreamProfile {

QStringList getstream(const QString& profile, const QString& customServer, const QString& streamId)
{
    // One server and name serve both directions, unsigned.
    if (profile == QLatin1String("custom"))
        return { customServer, streamId, customServer, streamId };
    // The split server and name pairs are entries 4 to 7 of the list of eight; reordering that
    // list would break this cut.
    if (profile == QLatin1String("aliyun"))
        return AliyunRtmp::getRtmpUrl(streamId).mid(4, 4);
    if (profile == QLatin1String("baidu"))
        return BaiduRtmp::getRtmpUrl(streamId).mid(0, 4);
    if (profile == QLatin1String("cloud"))
        return CloudRtmp::getRtmpUrl(streamId).mid(0, 4);
    // An unknown profile still gives four texts, so callers can index the result without checking
    // its length.
    return { QStringLiteral("pushserver"), QStringLiteral("pushid"), QStringLiteral("pullserver"),
        QStringLiteral("pullid") };
}

qint64 expiryTime()
{
    // The first ten digits of the time in milliseconds: whole seconds.
    return QDateTime::currentMSecsSinceEpoch() / 1000 + 3600;
}

} // namespace StreamProfile

QStringList CloudRtmp::getRtmpUrl(const QString& streamId)
{
    return getRtmpUrl(streamId, StreamProfile::expiryTime());
}

// The expiry is a parameter, so the result depends only on the arguments and Settings, not on the
// clock.
QStringList CloudRtmp::getRtmpUrl(const QString& streamId, qint64 expiry)
{
    // The expiry in seconds as uppercase hexadecimal: 1700000000 becomes "6553F100".
    const QString txTime = QString::number(quint32(expiry), 16).toUpper();
    // The digest covers key, stream and time in this order, and the query must carry the very same
    // txTime text. The pull name below has no query.
    const QString txSecret = MD5().getMD5(Settings::cloudPushKey + streamId + txTime);
    return {
        QStringLiteral("rtmp://") + Settings::cloudPushHost + QLatin1Char('/') + cloudApp,
        streamId + QStringLiteral("?txSecret=") + txSecret + QStringLiteral("&txTime=") + txTime,
        QStringLiteral("rtmp://") + Settings::cloudPullHost + QLatin1Char('/') + cloudApp,
        streamId,
    };
}

QStringList AliyunRtmp::getRtmpUrl(const QString& streamId)
{
    return getRtmpUrl(streamId, StreamProfile::expiryTime());
}

QStringList AliyunRtmp::getRtmpUrl(const QString& streamId, qint64 expiry)
{
    // Decimal here, unlike the hexadecimal time of CloudRtmp.
    const QString t = QString::number(expiry);
    const QString path = QLatin1Char('/') + appName + QLatin1Char('/') + streamId;
    const MD5 md5;
    // For stream s1, suffix ".flv" and time 1700000000 the digest covers
    // "/AppName/s1.flv-1700000000-0-0-" followed by the key. The key itself appears only inside
    // the digest, never in the address.
    auto query = [&](const QString& suffix, const QString& key) {
        const QString digest
            = md5.getMD5(path + suffix + QLatin1Char('-') + t + QStringLiteral("-0-0-") + key);
        return QStringLiteral("?auth_key=") + t + QStringLiteral("-0-0-") + digest;
    };
    auto server = [](const QString& host) {
        return QStringLiteral("rtmp://") + host + QLatin1Char('/') + appName;
    };
    // Each RTMP address is also given split after the application name into server and
    // stream name; they are built apart, so a host that contains the name splits right.
    const QString pushServer = server(Settings::aliyunPushHost);
    const QString pushName = streamId + query(QString(), Settings::aliyunPushKey);
    const QString pullServer = server(Settings::aliyunPullHost);
    const QString pullName = streamId + query(QString(), Settings::aliyunPullKey);
    // The suffix is added to this base and passed to query as well, since the digest has to cover
    // the path actually requested.
    const QString http = QStringLiteral("http://") + Settings::aliyunPullHost + path;
    // Four whole addresses come first (RTMP push, RTMP pull, FLV, M3U8), then the two split pairs
    // that getstream takes.
    return {
        pushServer + QLatin1Char('/') + pushName,
        pullServer + QLatin1Char('/') + pullName,
        http + QStringLiteral(".flv") + query(QStringLiteral(".flv"), Settings::aliyunPullKey),
        http + QStringLiteral(".m3u8") + query(QStringLiteral(".m3u8"), Settings::aliyunPullKey),
        pushServer,
        pushName,
        pullServer,
        pullName,
    };
}

// Neither key nor expiry is involved, so the same stream name serves for push and pull.
QStringList BaiduRtmp::getRtmpUrl(const QString& streamId)
{
    return {
        QStringLiteral("rtmp://") + Settings::baiduPushHost + QLatin1Char('/') + appName,
        streamId,
        QStringLiteral("rtmp://") + Settings::baiduPullHost + QLatin1Char('/') + appName,
        streamId,
    };
}
