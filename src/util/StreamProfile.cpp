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
    if (profile == QLatin1String("custom"))
        return { customServer, streamId, customServer, streamId };
    if (profile == QLatin1String("aliyun"))
        return AliyunRtmp::getRtmpUrl(streamId).mid(4, 4);
    if (profile == QLatin1String("baidu"))
        return BaiduRtmp::getRtmpUrl(streamId).mid(0, 4);
    if (profile == QLatin1String("cloud"))
        return CloudRtmp::getRtmpUrl(streamId).mid(0, 4);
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

QStringList CloudRtmp::getRtmpUrl(const QString& streamId, qint64 expiry)
{
    const QString txTime = QString::number(quint32(expiry), 16).toUpper();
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
    const QString t = QString::number(expiry);
    const QString path = QLatin1Char('/') + appName + QLatin1Char('/') + streamId;
    const MD5 md5;
    auto query = [&](const QString& suffix, const QString& key) {
        const QString digest
            = md5.getMD5(path + suffix + QLatin1Char('-') + t + QStringLiteral("-0-0-") + key);
        return QStringLiteral("?auth_key=") + t + QStringLiteral("-0-0-") + digest;
    };
    const QString push = QStringLiteral("rtmp://") + Settings::aliyunPushHost + path
        + query(QString(), Settings::aliyunPushKey);
    const QString pull = QStringLiteral("rtmp://") + Settings::aliyunPullHost + path
        + query(QString(), Settings::aliyunPullKey);
    const QString flv = QStringLiteral("http://") + Settings::aliyunPullHost + path
        + QStringLiteral(".flv") + query(QStringLiteral(".flv"), Settings::aliyunPullKey);
    const QString m3u8 = QStringLiteral("http://") + Settings::aliyunPullHost + path
        + QStringLiteral(".m3u8") + query(QStringLiteral(".m3u8"), Settings::aliyunPullKey);

    // Each RTMP address splits after the application name into server and stream name.
    auto split = [](const QString& address) {
        const qsizetype end = address.indexOf(appName) + appName.size();
        return QStringList { address.left(end), address.mid(end + 1) };
    };
    return QStringList { push, pull, flv, m3u8 } + split(push) + split(pull);
}

QStringList BaiduRtmp::getRtmpUrl(const QString& streamId)
{
    return {
        QStringLiteral("rtmp://") + Settings::baiduPushHost + QLatin1Char('/') + appName,
        streamId,
        QStringLiteral("rtmp://") + Settings::baiduPullHost + QLatin1Char('/') + appName,
        streamId,
    };
}
