#pragma once

#include <QJsonObject>
#include <QString>

// ffprobe's view of a live stream, read while the event loop keeps going so that a
// publisher in the same process goes on sending.
namespace StreamProbe {

QJsonObject probe(const QString& url);
// The first stream of the type ("video", "audio") in ffprobe's answer; empty when none.
QJsonObject streamOfType(const QJsonObject& probed, const QString& type);

} // namespace StreamProbe
