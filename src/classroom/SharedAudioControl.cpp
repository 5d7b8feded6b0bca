/*
 * Plays one shared audio file through a sound that the factory makes only on the first press of
 * the play button. From then on a timer polls the sound every 40 ms and turns its position and
 * length into the time label, the bar's fraction and the next start position. Room commands go
 * through the same toggle as the button. Without a sound, seeks and commands do nothing.
 */
#include "classroom/SharedAudioControl.h"

#include "classroom/SharedMediaRules.h"
#include "net/SignallingProtocol.h"

#include <cmath>

namespace {
constexpr int frameMs = 40;
const QString pauseLabel = QStringLiteral("暂停");
const QString playLabel = QStringLiteral("播放");
} // namespace

SharedAudioControl::SharedAudioControl(QString fileurl, SoundFactory factory, QObject* parent)
    : QObject(parent)
    , m_fileurl(std::move(fileurl))
    , m_factory(std::move(factory))
    , m_label(playLabel)
    , m_timeLabel(
          SharedMediaRules::timeText(0) + QStringLiteral(" / ") + SharedMediaRules::timeText(0))
{
    m_frame.setInterval(frameMs);
    connect(&m_frame, &QTimer::timeout, this, &SharedAudioControl::frame);
}

SharedAudioControl::~SharedAudioControl()
{
    destroy();
}

void SharedAudioControl::setLabel(const QString& label)
{
    m_label = label;
    emit changed();
}

void SharedAudioControl::pressPlay()
{
    // Status goes from 0 to 1 here and on to 2 below, so the first press already plays.
    if (m_playStatus == NothingLoaded) {
        m_sound = m_factory();
        connect(m_sound.get(), &SharedAudioSound::ended, this, &SharedAudioControl::onEnded);
        m_sound->load(m_fileurl);
        m_frame.start();
        m_playStatus = Paused;
    }
    if (!m_sound)
        return;
    if (m_playStatus == Paused) {
        m_sound->stop();
        m_sound->playFrom(m_playPosition, m_volume);
        m_playStatus = Playing;
        setLabel(pauseLabel);
    } else {
        m_sound->stop();
        m_playStatus = Paused;
        setLabel(playLabel);
    }
}

void SharedAudioControl::seek(double fraction)
{
    if (!m_sound)
        return;
    // NaN would pass through the clamp, so it is caught first. With 0.25 and 200000 ms the channel
    // starts at 50000.
    const double at = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    m_sound->stop();
    m_sound->playFrom(at * m_sound->lengthMs(), m_volume);
}

void SharedAudioControl::setVolume(double volume)
{
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    if (m_sound)
        m_sound->setVolume(m_volume);
}

void SharedAudioControl::communication(const QJsonObject& command)
{
    if (!m_sound)
        return; // not made yet, or already let go of
    const QString action = command.value(SignallingProtocol::Key::action).toString();
    if (action == SignallingProtocol::Type::fileBrowserPlay) {
        // Status is preset to the opposite of the wanted state, so the toggle lands on playing
        // whatever it was before.
        m_playStatus = Paused;
        pressPlay();
    } else if (action == SignallingProtocol::Type::fileBrowserPause) {
        m_playStatus = Playing;
        pressPlay();
    }
}

void SharedAudioControl::onEnded()
{
    seek(0);
    m_sound->stop();
    m_playPosition = 1;
    m_playStatus = Paused;
    setLabel(playLabel);
}

void SharedAudioControl::frame()
{
    if (!m_sound)
        return;
    const double position = m_sound->positionMs();
    const double length = m_sound->lengthMs();
    m_timeLabel = SharedMediaRules::timeText(position) + QStringLiteral(" / ")
        + SharedMediaRules::timeText(length);
    m_playPosition = position;
    m_fraction = length > 0 ? std::clamp(position / length, 0.0, 1.0) : 0;
    emit changed();
}

void SharedAudioControl::destroy()
{
    m_frame.stop();
    if (!m_sound)
        return;
    // Cut off before the stop, so a late ended signal cannot reach onEnded, whose seek would start
    // a channel again.
    m_sound->disconnect(this);
    m_sound->stop();
    m_sound.reset();
}
