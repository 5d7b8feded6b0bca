/*
 * Builds the config, video and audio records that a Player needs for each kind of tile. The kinds
 * differ in stream name, volume, caption, toolbar and picture size, while the audio record is the
 * same for all. Each call makes a new config from the current App values, so a copy never shares
 * its record with the tapped tile.
 */
#include "classroom/TileRecords.h"

#include "classroom/MessageValues.h"
#include "classroom/PlayerRecords.h"
#include "model/App.h"

namespace {
namespace Key {
using namespace PlayerRecordKey;
// Joins the names of PlayerRecordKey, so the code below reaches them all through Key.
const QString username = QStringLiteral("username");
} // namespace Key

QJsonObject video(const QJsonValue& deviceIndex, const QString& size, int bitrate)
{
    return { { "video", false }, { "device_index", deviceIndex }, { "device_name", "camera" },
        { "size", size }, { "fps", 24 }, { "bitrate", bitrate } };
}

QJsonObject audio()
{
    return { { "audio", false }, { "device_index", 0 }, { "device_name", "mic" } };
}

// The local participant's tile shows the chosen camera; other tiles open none.
QJsonValue cameraFor(const QString& id)
{
    return MessageValues::isOwn(id) ? QJsonValue(App::cameraindex.get()) : QJsonValue(0);
}

RecordPtr copyConfig(const Record& tapped)
{
    // A tile with a stream id hands that on; one without, such as a record fresh from participant,
    // falls back to its stream name, which there is the participant's id.
    const QString original = tapped.value(Key::streamid).isUndefined()
        ? tapped.text(Key::streamname)
        : tapped.text(Key::streamid);
    return std::make_shared<Record>(QJsonObject { { Key::rtmp, App::rtmp.get() },
        { Key::streamname, tapped.text(Key::streamname) }, { Key::streamid, original },
        { Key::id, tapped.id() }, { Key::title, QString() }, { Key::volume, 0 },
        { Key::toolbar, false } });
}

} // namespace

PlayerRecords TileRecords::participant(const Record& entry)
{
    const QString id = entry.id();
    // The user's own tile has volume 0, the others 100.
    auto config = std::make_shared<Record>(QJsonObject { { Key::rtmp, App::rtmp.get() },
        { Key::streamname, id }, { Key::id, id }, { Key::title, entry.text(Key::username) },
        { Key::volume, MessageValues::isOwn(id) ? 0 : 100 }, { Key::toolbar, true } });
    return { std::move(config), video(cameraFor(id), App::resolution, 1000), audio() };
}

PlayerRecords TileRecords::fullScreenCopy(const Record& tapped)
{
    return { copyConfig(tapped), video(cameraFor(tapped.id()), App::resolution, 1000), audio() };
}

PlayerRecords TileRecords::popUpCopy(const Record& tapped, QSize group)
{
    // The group's size as text, for example "640x480".
    const QString size = QStringLiteral("%1x%2").arg(group.width()).arg(group.height());
    return { copyConfig(tapped), video(App::cameraindex.get(), size, 1000), audio() };
}

PlayerRecords TileRecords::sharedScreen(const QJsonObject& message)
{
    auto config = std::make_shared<Record>(QJsonObject { { Key::rtmp, App::rtmp.get() },
        { Key::streamname, MessageValues::text(message.value(Key::streamname)) },
        { Key::id, MessageValues::text(message.value(Key::id)) }, { Key::title, QString() },
        { Key::volume, 100 }, { Key::toolbar, false } });
    // The shared screen has a fixed size and ten times the bitrate value of the camera tiles.
    return { std::move(config), video(0, QStringLiteral("960x720"), 10000), audio() };
}
