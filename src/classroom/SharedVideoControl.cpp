/*
 * Drives one FLVPlayer from the room's commands and the pane's own controls, and turns the
 * player's named events into signals for the position bar. The actions change the player first and
 * then canplay, which signals only a real change. Once destroy has let go of the video, the
 * actions return early.
 */
#include "classroom/SharedVideoControl.h"

#include "net/SignallingProtocol.h"

#include <cmath>

SharedVideoControl::SharedVideoControl(std::unique_ptr<FLVPlayer> video, QObject* parent)
    : QObject(parent)
    , m_video(std::move(video))
{
    connect(m_video.get(), &FLVPlayer::dispatched, this, &SharedVideoControl::onEvent);
    connect(m_video.get(), &FLVPlayer::pictureChanged, this, &SharedVideoControl::pictureChanged);
}

SharedVideoControl::~SharedVideoControl() = default;

void SharedVideoControl::start(const QString& fileurl)
{
    if (m_video)
        m_video->play(fileurl);
}

void SharedVideoControl::onEvent(const QString& type)
{
    if (type == QLatin1String("onMetaData")) {
        const double duration = m_video->duration();
        // An unknown length that is not finite is reported as 0, so the bar gets a usable range
        // before its value.
        emit durationKnown(std::isfinite(duration) ? duration : 0);
        emit positionChanged(0);
    } else if (type == QLatin1String("change")) {
        if (m_video->stream())
            emit positionChanged(m_video->stream()->time());
    } else if (type == QLatin1String("complete")) {
        pauseAction();
        // Rewinding also starts playback, so the pause after it is what leaves the finished file
        // standing at its start.
        rewindAction();
        pauseAction();
    }
}

void SharedVideoControl::setCanplay(bool canplay)
{
    if (canplay == m_canplay)
        return;
    m_canplay = canplay;
    emit canplayChanged(canplay);
}

void SharedVideoControl::playAction()
{
    if (!m_video)
        return;
    m_video->resume();
    setCanplay(false);
}

void SharedVideoControl::pauseAction()
{
    if (!m_video)
        return;
    m_video->pause();
    setCanplay(true);
}

void SharedVideoControl::rewindAction()
{
    if (m_video)
        m_video->seek(0);
}

void SharedVideoControl::seekAction(double seconds)
{
    if (!m_video)
        return;
    // A seek plays on from the new place even when paused, hence canplay turns false.
    m_video->seek(seconds);
    setCanplay(false);
}

void SharedVideoControl::communication(const QJsonObject& command)
{
    const QString action = command.value(SignallingProtocol::Key::action).toString();
    if (action == SignallingProtocol::Type::fileBrowserPlay)
        playAction();
    else if (action == SignallingProtocol::Type::fileBrowserPause)
        pauseAction();
}

void SharedVideoControl::destroy()
{
    if (!m_video)
        return;
    m_video->pause();
    // onEvent uses m_video unchecked for metadata and changes, so no event may arrive once it is
    // released.
    m_video->disconnect(this);
    m_video.reset();
}
