/*
 * Runs ffprobe on a stream address and returns its JSON report, from which streamOfType() picks
 * the first stream of a kind.
 */
#include "StreamProbe.h"

#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace StreamProbe {

QJsonObject probe(const QString& url)
{
    QProcess process;
    // The value of -rw_timeout is in microseconds, so ffprobe gives up on stalled network input
    // after 15 seconds.
    process.start(QStringLiteral("/usr/bin/ffprobe"),
        { "-v", "error", "-show_streams", "-show_format", "-of", "json", "-rw_timeout", "15000000",
            url });
    if (!testsupport::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Output that is not valid JSON, or none because ffprobe did not start, gives an empty object,
    // as a timeout does.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject streamOfType(const QJsonObject& probed, const QString& type)
{
    for (const QJsonValue& stream : probed.value("streams").toArray())
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    return {};
}

} // namespace StreamProbe
