/*
 * Drives one playback stream at a time and turns its signals and position into events. play()
 * closes the previous stream, opens a new one from the factory and connects it; the stream's start
 * status then starts a timer that runs checkProgress about 30 times a second. Pausing, stopping,
 * unloading or reaching the end stops that timer, and resuming or seeking starts it again.
 * Progress needs metadata, since the duration comes from there.
 */
#include "media/FLVPlayer.h"

#include "media/ReaderPlaybackStream.h"

#include <cmath>

namespace {
constexpr int frameMs = 33;

// Rounds down, so 0.9999 gives 0.999 and 1 is reached only at the true end.
double thousandths(double fraction)
{
    return std::floor(fraction * 1000) / 1000;
}

// Compared as the numbers they are, except that a fraction that is not a number differs
// from everything, itself included, and so counts as a change at every check.
bool differs(double a, double b)
{
    return !(a == b);
}
// Keeps a fraction that is not a number as it is, where std::min would make it 1.
double atMostOne(double fraction)
{
    return fraction > 1 ? 1.0 : fraction;
}
} // namespace

FLVPlayer::FLVPlayer(int width, int height, double bufferTime, QObject* parent)
    : FLVPlayer(
        [] { return std::make_unique<ReaderPlaybackStream>(); }, width, height, bufferTime, parent)
{
}

FLVPlayer::FLVPlayer(
    StreamFactory factory, int width, int height, double bufferTime, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_bufferTime(bufferTime)
    , m_videoSize(width, height)
{
    m_frame.setInterval(frameMs);
    connect(&m_frame, &QTimer::timeout, this, &FLVPlayer::checkProgress);
}

FLVPlayer::~FLVPlayer()
{
    unload();
}

double FLVPlayer::duration() const
{
    // Without a duration entry this is NaN, which makes the playhead fraction NaN too.
    return m_videoData.value(QStringLiteral("duration"), qQNaN()).toDouble();
}

void FLVPlayer::play(const QString& address)
{
    m_playheadProgress = 0;
    m_loadProgress = 0;
    if (m_ns)
        unload();
    m_address = address;
    m_videoData.clear();
    m_hasVideoData = false;
    openStream();
}

void FLVPlayer::openStream()
{
    m_ns = m_factory();
    m_ns->setBufferTime(m_bufferTime);
    // The handlers are connected before play(), so signals emitted during that call are not
    // missed.
    connect(m_ns.get(), &PlaybackStream::metaData, this, [this](const QVariantMap& metadata) {
        m_videoData = metadata;
        m_hasVideoData = true;
        emit dispatched(QStringLiteral("onMetaData"));
    });
    connect(m_ns.get(), &PlaybackStream::status, this, &FLVPlayer::onStatus);
    connect(m_ns.get(), &PlaybackStream::ioError, this, &FLVPlayer::error);
    connect(m_ns.get(), &PlaybackStream::picture, this, [this](const QImage& picture) {
        m_picture = picture;
        emit pictureChanged();
    });
    m_ns->play(m_address);
    // Each stream is new, so the stored volume has to be applied again.
    m_ns->setVolume(m_volume);
}

void FLVPlayer::onStatus(const QString& code)
{
    if (code == QLatin1String(NS_PLAY_START)) {
        emit dispatched(QStringLiteral("start"));
        m_frame.start();
    } else if (code == QLatin1String(NS_PLAY_STOP)) {
        emit dispatched(QStringLiteral("complete"));
        m_frame.stop();
    } else if (code == QLatin1String(PlaybackStream::playStreamNotFound)) {
        emit error(QStringLiteral("Stream Not Found"));
    }
}

void FLVPlayer::pause()
{
    if (!m_ns)
        return;
    m_ns->pause();
    m_frame.stop();
}

void FLVPlayer::resume()
{
    if (!m_ns)
        return;
    // A file that stands at its end starts again.
    if (m_hasVideoData && std::floor(m_ns->time() + 0.5) == std::floor(duration() + 0.5))
        m_ns->seek(0);
    // If the stream refuses to resume, the progress timer stays off.
    if (!m_ns->resume())
        return;
    m_frame.start();
}

void FLVPlayer::seek(double seconds)
{
    if (!m_ns)
        return;
    m_ns->seek(seconds);
    // Seeking also ends a pause.
    m_ns->resume();
    m_frame.start();
    emit dispatched(QStringLiteral("change"));
}

void FLVPlayer::unload()
{
    m_frame.stop();
    if (!m_ns)
        return;
    // m_ns is emptied and the signals disconnected before the stream is paused and closed, so
    // nothing it emits on the way down reaches this player, and stream() already returns null.
    std::unique_ptr<PlaybackStream> stream = std::move(m_ns);
    stream->disconnect(this);
    stream->pause();
    stream->close();
}

void FLVPlayer::setVolume(double volume)
{
    m_volume = volume;
    if (m_ns)
        m_ns->setVolume(volume);
}

void FLVPlayer::checkProgress()
{
    if (!m_ns || !m_hasVideoData)
        return;
    // Both fractions are computed before anything is emitted, because a handler may unload the
    // stream. At 30.05 s of 120 s the playhead is 0.250.
    const double p = thousandths(m_ns->time() / duration());
    const double l = thousandths(double(m_ns->bytesLoaded()) / double(m_ns->bytesTotal()));
    const bool playheadMoved = differs(p, m_playheadProgress);
    const bool loadMoved = differs(l, m_loadProgress);
    if (loadMoved) {
        // The cap applies to the stored value, while the comparison above used the uncapped one.
        m_loadProgress = atMostOne(l);
        emit dispatched(QString::fromLatin1(LOAD_PROGRESS));
    }
    if (playheadMoved) {
        m_playheadProgress = atMostOne(p);
        emit dispatched(QString::fromLatin1(PLAYHEAD_PROGRESS));
        // The timer stops here, but "change" is still emitted below for this last step.
        if (m_playheadProgress == 1) {
            emit dispatched(QStringLiteral("complete"));
            m_frame.stop();
        }
    }
    if (playheadMoved || loadMoved)
        emit dispatched(QStringLiteral("change"));
}
