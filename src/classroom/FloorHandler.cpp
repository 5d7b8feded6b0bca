/*
 * Records raised hands and turns changes of a participant's camera and microphone flags into
 * changes of the video list and of the publisher. changeFloor makes the decisions and the methods
 * after it carry them out. The two lists are shared through App, while the publisher belongs to
 * the shell and exists only for this participant's own stream. The shell accepts publisher
 * commands only in the right state, so hasPublisher is asked before each of them.
 */
#include "classroom/FloorHandler.h"

#include "classroom/ClassroomShell.h"
#include "classroom/MessageValues.h"
#include "model/App.h"
#include "net/SignallingProtocol.h"

using namespace SignallingProtocol;

namespace {

// What the running publisher is told to do.
namespace Device {
const QString openCamera = QStringLiteral("opencamera");
const QString closeCamera = QStringLiteral("closecamera");
const QString openMic = QStringLiteral("openmic");
const QString closeMic = QStringLiteral("closemic");
} // namespace Device

} // namespace

void FloorHandler::raiseHand(const QJsonObject& message)
{
    // A hand raised again under the same id is dropped, so the first record keeps its place in the
    // list.
    if (!App::handlist().contains(MessageValues::text(message.value(Key::id))))
        App::handlist().append(std::make_shared<Record>(message));
}

// Keeps a participant in the video list while at least one device is on: the first device to come
// on adds the entry, the last to go off removes it. video and mic hold what the message sets and
// are empty for a flag it leaves alone. The "on" half runs before the "off" half, and one message
// may pass through both: with video on and mic off, the first half grants the camera and adds the
// entry, then the second finds the video on and only closes the microphone.
void FloorHandler::changeFloor(const RecordPtr& entry, const QString& id,
    std::optional<QStringView> video, std::optional<QStringView> mic)
{
    // Publisher, countdown and icons concern this participant alone; for others only the video
    // list changes.
    const bool own = MessageValues::isOwn(id);
    // The entry's flags already hold this message's values; only the flag the message
    // leaves alone is read, and only when the change depends on it.
    const auto videoOff = [&] { return entry->text(Key::video) == off; };
    const auto micOff = [&] { return entry->text(Key::mic) == off; };

    // An empty optional equals neither on nor off, so a flag the message leaves alone makes all of
    // these comparisons false.
    const bool videoTurnsOn = video == on;
    const bool micTurnsOn = mic == on;
    if (videoTurnsOn && micTurnsOn) {
        if (own) {
            grantDevices(true, true);
            m_shell.stopHandCountdown();
            m_shell.showFloorIcons(true);
        }
        addVideo(entry);
    } else if (videoTurnsOn || micTurnsOn) {
        // With the other device off, this one is the first and starts the stream. With the other
        // already on, the stream runs and only this device is opened: a microphone granted while
        // the camera is on sends just "openmic".
        const bool otherOff = videoTurnsOn ? micOff() : videoOff();
        if (otherOff) {
            if (own)
                grantDevices(videoTurnsOn, micTurnsOn);
            addVideo(entry);
        } else if (own && m_shell.hasPublisher()) {
            m_shell.communion(videoTurnsOn ? Device::openCamera : Device::openMic);
        }
    }

    const bool videoTurnsOff = video == off;
    const bool micTurnsOff = mic == off;
    if (videoTurnsOff && micTurnsOff) {
        if (own) {
            removePublisherIfAny();
            m_shell.showFloorIcons(false);
        }
        removeVideo(id);
    } else if (videoTurnsOff || micTurnsOff) {
        // The mirror of the case above: with the other device off too, nothing is left to publish
        // and the entry goes. Otherwise the stream continues with one device closed.
        const bool otherOff = videoTurnsOff ? micOff() : videoOff();
        if (otherOff) {
            if (own)
                removePublisherIfAny();
            removeVideo(id);
        } else if (own && m_shell.hasPublisher()) {
            m_shell.communion(videoTurnsOff ? Device::closeCamera : Device::closeMic);
        }
    }
}

// A grant that repeats the participant's state attaches the devices to the running
// publisher instead of starting a second one for the same stream.
void FloorHandler::grantDevices(bool camera, bool microphone)
{
    if (!m_shell.hasPublisher()) {
        // The publisher gets settings for both devices even when one is granted; the other has
        // publish set to false.
        m_shell.createPublisher(videoSettings(camera), audioSettings(microphone));
        return;
    }
    if (camera)
        m_shell.communion(Device::openCamera);
    if (microphone)
        m_shell.communion(Device::openMic);
}

void FloorHandler::removePublisherIfAny()
{
    // Switching off may be repeated or come without a grant before it, and the shell must not be
    // asked to remove a publisher it does not hold.
    if (m_shell.hasPublisher())
        m_shell.removePublisher();
}

// Entries are added only when absent, so a participant is listed at most once and its
// first entry is also its last.
void FloorHandler::addVideo(const RecordPtr& record)
{
    if (!App::uservideos().contains(record->id()))
        App::uservideos().append(record);
}

void FloorHandler::removeVideo(const QString& id)
{
    // A participant who is not listed is no error: a repeated "off" finds no entry and changes
    // nothing.
    if (const RecordPtr entry = App::uservideos().find(id))
        App::uservideos().remove(entry);
}

// video stays true whether or not the camera was granted; only publish follows the grant. The
// bitrate is chosen by the width in front of the "x" of the resolution: "640x480" asks for the
// bitrate of 640, and a text without a leading number asks for that of 0.
QJsonObject FloorHandler::videoSettings(bool publish)
{
    const QString size = App::resolution;
    return {
        { QStringLiteral("video"), true },
        { QStringLiteral("publish"), publish },
        { QStringLiteral("device_index"), App::cameraindex.get() },
        { QStringLiteral("device_name"), QStringLiteral("camera") },
        { QStringLiteral("size"), size },
        { QStringLiteral("fps"), App::fps.get() },
        { QStringLiteral("keyFrameInterval"), App::keyFrameInterval.get() },
        { QStringLiteral("videoquality"), App::videoquality.get() },
        { QStringLiteral("bitrate"),
            App::getVideoBandWidthByWidth(size.section(u'x', 0, 0).toInt()) },
    };
}

// Built like the video record: audio is true in both cases, and publish alone says whether the
// microphone was granted.
QJsonObject FloorHandler::audioSettings(bool publish)
{
    return {
        { QStringLiteral("audio"), true },
        { QStringLiteral("publish"), publish },
        { QStringLiteral("device_index"), App::micindex.get() },
        { QStringLiteral("device_name"), QStringLiteral("mic") },
        { QStringLiteral("encodeQuality"), App::encodeQuality.get() },
    };
}
