#include "Publisher.h"

#include "components/Module/DisplayLifetime.h"
#include "media/CaptureRegistry.h"
#include "media/ProcessedMicrophone.h"
#include "media/StreamSender.h"
#include "model/App.h"
#include "platform/DeviceServices.h"
#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"
#include "util/DeviceRecord.h"

namespace {
const QString openCamera = QStringLiteral("opencamera");
const QString closeCamera = QStringLiteral("closecamera");
const QString openMic = QStringLiteral("openmic");
const QString closeMic = QStringLiteral("closemic");

bool permitted(DeviceServices::Permission permission)
{
    return DeviceServices::instance().isGranted(permission);
}

// -1 is the default device; past the end of the list there is none.
bool deviceExists(int index, int count)
{
    // With two devices the indexes -1, 0 and 1 pass and 2 fails. With none even -1 fails, as there
    // is no default to take.
    return count > 0 && index >= -1 && index < count;
}
} // namespace

Publisher::Publisher(const QString&, const QString& streamId, const QJsonObject& user_vcodec,
    const QJsonObject& user_acodec, QWidget* parent)
    : QWidget(parent)
    , m_vcodec(user_vcodec)
    , m_acodec(user_acodec)
    , m_wantCamera(DeviceRecord::isTrue(user_vcodec, QStringLiteral("publish")))
    , m_wantMicrophone(DeviceRecord::isTrue(user_acodec, QStringLiteral("publish")))
    , m_connection(new RtmpConnection(this))
{
    const QStringList addresses = App::getstream(streamId);
    // An address missing from the list is read as an empty string, not as an error.
    m_rtmp = addresses.value(0);
    m_streamname = addresses.value(1);
    auto* lifetime = new DisplayLifetime(this);
    connect(lifetime, &DisplayLifetime::firstShown, this, &Publisher::js_call_publish);
    connect(lifetime, &DisplayLifetime::removed, this, &Publisher::end);
    m_connection->setConnectTimeout(connectTimeoutMs);
    connect(m_connection, &RtmpConnection::status, this, &Publisher::onConnectionStatus);
    m_reconnect.setSingleShot(true);
    m_reconnect.setTimerType(Qt::PreciseTimer);
    connect(&m_reconnect, &QTimer::timeout, this, &Publisher::js_call_publish);
}

Publisher::~Publisher()
{
    // The connection is a child object, deleted only by the base class destructor, so it is still
    // there to be closed here.
    end();
}

MicrophoneSettings Publisher::publishingMicrophone()
{
    MicrophoneSettings settings;
    settings.echoSuppression = true;
    settings.noiseSuppressionDb = -30;
    settings.automaticGain = false;
    settings.gain = 30;
    settings.silenceLevel = 0;
    settings.silenceTimeoutMs = 2000;
    return settings;
}

void Publisher::js_call_publish()
{
    if (m_state == State::Ended)
        return;
    // A new attempt starts from nothing: an old sender, stream or connection is gone and a pending
    // retry is cancelled before connecting.
    js_call_stop_publish();
    m_state = State::Connecting;
    m_connection->connectToServer(m_rtmp);
}

void Publisher::js_call_stop_publish()
{
    // The sender goes first because it was built on the stream that is closed next.
    m_sender.reset(); // detaches both devices and lets their capture go
    if (m_stream)
        m_stream->close();
    m_stream = nullptr;
    m_connection->close();
    m_reconnect.stop();
}

void Publisher::onConnectionStatus(const QString& code)
{
    if (m_state == State::Ended)
        return;
    // A success the server repeats on a live connection is no new start.
    if (code == RtmpStatus::ConnectSuccess) {
        if (m_state == State::Connecting)
            publish();
    } else if (code == RtmpStatus::ConnectClosed || code == RtmpStatus::ConnectFailed
        || code == RtmpStatus::ConnectTimeout) {
        retry();
    }
}

void Publisher::retry()
{
    js_call_stop_publish();
    m_state = State::Waiting;
    // The timer must be started after the teardown, which stops it. A further failure while
    // waiting restarts the same timer, so attempts do not pile up.
    m_reconnect.start(reconnectDelayMs);
}

void Publisher::publish()
{
    m_state = State::Publishing;
    m_stream = m_connection->createStream();
    m_sender = std::make_unique<StreamSender>(m_stream, videoSettings(),
        DeviceRecord::integer(m_acodec, QStringLiteral("encodeQuality"), 6));
    // The metadata speaks of the camera that could be attached, attached or not.
    if (cameraUsable())
        m_sender->setMetadataSize(videoSettings().size);
    // A refused name or any other error leaves nothing published: start over.
    connect(m_stream, &RtmpStream::errorStatus, this, [this] { retry(); });
    connect(m_stream, &RtmpStream::status, this, [this](const QString& code) {
        if (code == RtmpStatus::StreamFailed)
            retry();
    });
    // Both devices are attached before the stream is published. The sender has been created above,
    // as the two attach methods need it.
    if (m_wantMicrophone)
        attachMicrophone();
    if (m_wantCamera)
        attachCamera();
    m_stream->publish(m_streamname);
}

void Publisher::communion(const QString& command)
{
    if (m_state == State::Ended)
        return;
    // The wish is noted even when there is no sender; the next successful connection then acts on
    // it.
    if (command == openCamera) {
        m_wantCamera = true;
        if (m_sender)
            attachCamera();
    } else if (command == closeCamera) {
        m_wantCamera = false;
        if (m_sender) {
            m_sender->detachCamera();
            // Clearing the camera matters as much as detaching it: attachCamera does nothing while
            // one is set, so a later "opencamera" would be ignored.
            m_sender->setCamera(nullptr);
        }
    } else if (command == openMic) {
        m_wantMicrophone = true;
        if (m_sender)
            attachMicrophone();
    } else if (command == closeMic) {
        m_wantMicrophone = false;
        if (m_sender) {
            m_sender->detachMicrophone();
            m_sender->setMicrophone(nullptr);
        }
    }
}

void Publisher::attachCamera()
{
    // The caller makes sure that a sender exists. A camera already set is kept, which makes a
    // repeated "opencamera" harmless.
    if (m_sender->camera() || !DeviceRecord::notFalse(m_vcodec, QStringLiteral("video"))
        || !cameraUsable())
        return;
    m_sender->setCamera(CaptureRegistry::camera(cameraIndex()));
    m_sender->attachCamera();
}

void Publisher::attachMicrophone()
{
    if (m_sender->microphone() || !DeviceRecord::notFalse(m_acodec, QStringLiteral("audio")))
        return;
    // The device may come back null, when the index names no microphone or its use is not
    // permitted. The null is passed on to the sender as it is.
    m_sender->setMicrophone(
        getEnhancedMic(DeviceRecord::integer(m_acodec, QStringLiteral("device_index"), 0), true));
    m_sender->attachMicrophone();
}

std::shared_ptr<AudioSource> Publisher::getEnhancedMic(int index, bool applySettings)
{
    if (!deviceExists(index, int(CaptureRegistry::microphoneNames().size()))
        || !permitted(DeviceServices::Permission::Microphone))
        return nullptr;
    std::shared_ptr<AudioSource> device = CaptureRegistry::microphone(index);
    // The bare device is returned without settings; otherwise the processing is wrapped around it
    // and the wrapper takes over the pointer.
    if (!device || !applySettings)
        return device;
    return std::make_shared<ProcessedMicrophone>(std::move(device), publishingMicrophone());
}

int Publisher::cameraIndex() const
{
    return DeviceRecord::integer(m_vcodec, QStringLiteral("device_index"), 0);
}

bool Publisher::cameraUsable() const
{
    return DeviceRecord::notFalse(m_vcodec, QStringLiteral("video"))
        && deviceExists(cameraIndex(), int(CaptureRegistry::cameraNames().size()))
        && permitted(DeviceServices::Permission::Camera);
}

bool Publisher::isCameraCapturing() const
{
    return m_sender && m_sender->camera() && m_sender->isCameraAttached();
}

bool Publisher::isMicrophoneCapturing() const
{
    // Both tests are needed, because attachMicrophone also marks the sender when it has been given
    // no device.
    return m_sender && m_sender->microphone() && m_sender->isMicrophoneAttached();
}

VideoEncoderSettings Publisher::videoSettings() const
{
    VideoEncoderSettings settings;
    // Only the exact text "h263" selects Sorenson; any other value means H.264.
    settings.codec = App::code.get() == QLatin1String("h263")
        ? VideoEncoderSettings::Codec::SorensonH263
        : VideoEncoderSettings::Codec::H264;
    const QSize size = DeviceRecord::size(m_vcodec, QStringLiteral("size"));
    // A size whose width or height is zero or negative is passed over and the default size of the
    // settings stays.
    if (!size.isEmpty())
        settings.size = size;
    // Values out of range are pulled to the nearest end: 0 frames a second becomes 1, and 100
    // becomes 60.
    settings.fps = std::clamp(DeviceRecord::integer(m_vcodec, QStringLiteral("fps"), 15), 1, 60);
    settings.keyFrameInterval = std::clamp(
        DeviceRecord::integer(m_vcodec, QStringLiteral("keyFrameInterval"), 25), 1, 1000);
    settings.quality
        = std::clamp(DeviceRecord::integer(m_vcodec, QStringLiteral("videoquality"), 80), 0, 100);
    settings.bitrate = std::max(0, DeviceRecord::integer(m_vcodec, QStringLiteral("bitrate"), 0));
    return settings;
}

void Publisher::end()
{
    // Removal from the display and the destructor can both arrive here; the second call finds
    // nothing left to do.
    if (m_state == State::Ended)
        return;
    js_call_stop_publish();
    m_state = State::Ended;
}
