#include "Player.h"

#include "PlayerCaption.h"

#include "classroom/PlayerRecords.h"
#include "components/Module/DisplayLifetime.h"
#include "media/CaptureRegistry.h"
#include "media/StreamReceiver.h"
#include "media/VideoSource.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/DeviceServices.h"
#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"
#include "util/DeviceRecord.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
namespace Key {
using namespace PlayerRecordKey;
const QString action = QStringLiteral("action");
} // namespace Key
const QString fullscreenvideo = QStringLiteral("fullscreenvideo");
constexpr double insufficientBandwidthBuffer = 0.1;

// The full-screen icon: four corner marks, drawn here rather than taken from artwork.
QPixmap fullscreenPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 2));
    // Each entry is a corner and the direction inwards: 15, 1, -1, 1 draws from (15, 1) to (10, 1)
    // and to (15, 6).
    for (const auto& [x, y, dx, dy] : { std::tuple { 1, 1, 1, 1 }, std::tuple { 15, 1, -1, 1 },
             std::tuple { 1, 15, 1, -1 }, std::tuple { 15, 15, -1, -1 } }) {
        painter.drawLine(x, y, x + 5 * dx, y);
        painter.drawLine(x, y, x, y + 5 * dy);
    }
    return picture;
}
} // namespace

Player::Player(RecordPtr config, const QJsonObject& user_vcodec, const QJsonObject& user_acodec,
    Source source, QWidget* parent)
    : QWidget(parent)
    , m_config(config ? std::move(config) : std::make_shared<Record>())
    , m_vcodec(user_vcodec)
    , m_acodec(user_acodec)
    , m_source(source)
    , m_volume(int(std::lround(
          std::clamp(DeviceRecord::number(m_config->fields(), Key::volume, 100), 0.0, 100.0))))
    , m_connection(new RtmpConnection(this))
{
    // A copy made from a record that was rewritten before resolves from the stream id it
    // started from, so a signed pull name is never signed again.
    const QString streamId = m_config->fields().contains(Key::streamid)
        ? m_config->text(Key::streamid)
        : m_config->text(Key::streamname);
    const QStringList addresses = App::getstream(streamId);
    m_config->set(Key::rtmp, addresses.value(2));
    m_config->set(Key::streamname, addresses.value(3));
    m_config->set(Key::streamid, streamId);

    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_box);
    m_connection->setConnectTimeout(connectTimeoutMs);
    connect(m_connection, &RtmpConnection::status, this, &Player::onConnectionStatus);
    m_reconnect.setSingleShot(true);
    m_reconnect.setTimerType(Qt::PreciseTimer);
    connect(&m_reconnect, &QTimer::timeout, this, &Player::js_call_publish);
    m_replay.setSingleShot(true);
    connect(&m_replay, &QTimer::timeout, this, [this] {
        if (m_stream)
            m_stream->play(m_config->text(Key::streamname));
    });
    m_resize.setSingleShot(true);
    connect(&m_resize, &QTimer::timeout, this, &Player::redraw);
    auto* lifetime = new DisplayLifetime(this);
    connect(lifetime, &DisplayLifetime::firstShown, this, &Player::start);
    connect(lifetime, &DisplayLifetime::removed, this, &Player::end);
}

Player::~Player()
{
    // Covers a player deleted while still on the display; after a removal end has already run and
    // returns at once.
    end();
}

void Player::setBoxSize(int width, int height)
{
    m_box = QSize(std::max(0, width), std::max(0, height));
    resize(m_box);
}

void Player::start()
{
    if (m_state != State::Created)
        return;
    // The box is what the player fills; the screen may change size without the box, and
    // a desktop window without the screen.
    if (QWidget* box = parentWidget())
        box->installEventFilter(this);
    const bool own = m_source == Source::Participant && m_config->id() == User::id.get();
    if (!own) {
        js_call_publish();
        return;
    }
    m_state = State::LocalPreview;
    buildDisplay();
    if (DeviceServices::instance().isGranted(DeviceServices::Permission::Camera))
        m_camera = CaptureRegistry::camera(
            DeviceRecord::integer(m_vcodec, QStringLiteral("device_index"), 0));
    if (m_camera)
        connect(m_camera.get(), &VideoSource::frameCaptured, this,
            [this](const QImage& picture) { showPicture(picture); });
}

void Player::js_call_publish()
{
    if (m_state == State::Ended)
        return;
    // Whatever was open or pending is dropped first, so this can be called again in the middle of
    // a connection or a wait.
    js_call_stop_publish();
    m_state = State::Connecting;
    m_connection->connectToServer(m_config->text(Key::rtmp));
}

void Player::js_call_stop_publish()
{
    // The receiver was built on the stream, so it goes before the stream is closed.
    m_receiver.reset();
    if (m_stream)
        m_stream->close();
    // A null stream makes onStreamStatus and onPictureSizeChanged ignore signals that still
    // arrive.
    m_stream = nullptr;
    m_connection->close();
    m_reconnect.stop();
    m_replay.stop();
}

void Player::onConnectionStatus(const QString& code)
{
    if (m_state == State::Ended)
        return;
    // A success the server repeats on a live connection is no new start.
    if (code == RtmpStatus::ConnectSuccess) {
        if (m_state == State::Connecting)
            play();
    } else if (code == RtmpStatus::ConnectClosed || code == RtmpStatus::ConnectFailed
        || code == RtmpStatus::ConnectTimeout)
        reconnectLater();
}

// The first retry after a close comes soon; a server that keeps accepting and closing
// without ever sending media is asked less and less often.
void Player::reconnectLater()
{
    js_call_stop_publish();
    // Once media has arrived the wait falls back to the first delay. Closes without media then
    // double it, to two and four times that delay, up to the longest one.
    if (m_mediaArrived)
        m_reconnectDelayMs = firstReconnectDelayMs;
    const int delay = m_reconnectDelayMs;
    m_reconnectDelayMs = std::min(m_reconnectDelayMs * 2, longestReconnectDelayMs);
    // Each new connection has to bring media itself before it can reset the delay.
    m_mediaArrived = false;
    m_state = State::Waiting;
    m_reconnect.start(delay);
}

void Player::play()
{
    m_state = State::Playing;
    m_firstPictureSize = true;
    m_stream = m_connection->createStream();
    // No buffering to begin with, for the least delay; onStreamStatus raises it when the bandwidth
    // is too low.
    m_stream->setBufferTime(0);
    // Players of the same stream (a tile and its copies) decode its pictures once.
    m_receiver = std::make_unique<StreamReceiver>(m_stream,
        m_config->text(Key::rtmp) + u'/' + m_config->text(Key::streamname), m_volume / 100.0);
    // Pictures then come at the box size, and paintEvent can draw them unscaled.
    m_receiver->setPictureSize(m_box);
    // All handlers are connected before the stream is asked to play, so none of its first signals
    // is missed.
    connect(m_stream, &RtmpStream::status, this, &Player::onStreamStatus);
    const auto arrived = [this] { m_mediaArrived = true; };
    connect(m_stream, &RtmpStream::videoReceived, this, arrived);
    connect(m_stream, &RtmpStream::audioReceived, this, arrived);
    connect(
        m_receiver.get(), &StreamReceiver::pictureSizeChanged, this, &Player::onPictureSizeChanged);
    // This handler gets the first size too, which onPictureSizeChanged skips.
    connect(
        m_receiver.get(), &StreamReceiver::pictureSizeChanged, this, &Player::streamSizeChanged);
    connect(m_receiver.get(), &StreamReceiver::pictureReady, this,
        [this](const QImage& picture) { showPicture(picture); });
    m_stream->play(m_config->text(Key::streamname));
    buildDisplay();
}

void Player::onStreamStatus(const QString& code)
{
    if (!m_stream)
        return;
    if (code == RtmpStatus::PlayInsufficientBW) {
        m_stream->pause();
        m_stream->setBufferTime(insufficientBandwidthBuffer);
        m_stream->resume();
    } else if (code == RtmpStatus::PlayFailed) {
        m_stream->pause();
        m_stream->resume();
    } else if (code == RtmpStatus::PlayStreamNotFound) {
        m_replay.start(replayDelayMs); // one pending replay, however many statuses come
    } else if (code == RtmpStatus::StreamFailed) {
        reconnectLater(); // nothing can play on this connection
    }
}

// The first picture of a connection is not a change of size.
void Player::onPictureSizeChanged()
{
    // The exchange comes first, so the flag is used up by the first picture even when there is no
    // stream.
    if (std::exchange(m_firstPictureSize, false) || !m_stream)
        return;
    m_stream->pause();
    m_stream->resume();
}

void Player::buildDisplay()
{
    m_picture = QImage();
    if (!m_title) {
        m_title = new PlayerCaption(this);
        m_fullscreenImage = new QLabel(this);
        m_fullscreenImage->setPixmap(fullscreenPicture());
        m_fullscreenImage->setCursor(Qt::PointingHandCursor);
        m_fullscreenImage->hide();
    }
    m_title->showCaption(m_config->text(Key::title), width() - 2 * captionMargin);
    m_title->move(captionMargin, captionMargin);
    m_title->show();
    m_fullscreenImage->adjustSize();
    m_fullscreenImage->move(width() - iconMargin - m_fullscreenImage->width(), iconMargin);
    update();
}

void Player::showPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Player::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a picture this is empty and everything turns black. In a widget of 320 by 260 with a
    // box of 320 by 240, a picture leaves just the lowest 20 rows to fill.
    const QRect video = m_picture.isNull() ? QRect() : QRect(QPoint(0, 0), m_box);
    // Black only where no picture covers the player, so no pixel is written twice.
    for (const QRect& uncovered : QRegion(rect()).subtracted(video))
        painter.fillRect(uncovered, Qt::black);
    if (video.isEmpty())
        return;
    // Stream pictures arrive at the box size, unless the stream carries less.
    if (m_picture.size() == m_box) {
        painter.drawImage(QPoint(0, 0), m_picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the box, whatever its own proportions.
    painter.drawImage(video, m_picture);
}

bool Player::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_state != State::Ended)
        m_resize.start(resizeDelayMs);
    return QWidget::eventFilter(watched, event);
}

void Player::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (!DeviceRecord::isTrue(m_config->fields(), Key::toolbar) || !callback
        || m_state == State::Ended)
        return;
    // The action goes into the shared record, and the callback receives that same record, not a
    // copy.
    m_config->set(Key::action, fullscreenvideo);
    callback(m_config);
}

void Player::redraw()
{
    QWidget* parent = parentWidget();
    if (!parent || m_state == State::Ended)
        return;
    setBoxSize(parent->width(), parent->height());
    if (m_receiver)
        m_receiver->setPictureSize(m_box);
    if (m_fullscreenImage)
        m_fullscreenImage->move(width() - iconMargin - m_fullscreenImage->width(), iconMargin);
    if (m_title)
        m_title->showCaption(m_config->text(Key::title), width() - 2 * captionMargin);
}

void Player::setVolume(int percent)
{
    // The value is kept even without a receiver, and play hands it to the next one: 150 becomes
    // 100 and reaches the receiver as 1.0.
    m_volume = std::clamp(percent, 0, 100);
    if (m_receiver)
        m_receiver->setVolume(m_volume / 100.0);
}

void Player::end()
{
    if (m_state == State::Ended)
        return;
    js_call_stop_publish();
    // Letting go of the pointer need not destroy the camera, so its signals are cut first.
    if (m_camera)
        disconnect(m_camera.get(), nullptr, this, nullptr);
    m_camera.reset();
    // The other two timers were stopped by js_call_stop_publish; this one would still call redraw.
    m_resize.stop();
    m_state = State::Ended;
}
