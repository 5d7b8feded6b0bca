#include "components/File/FileBrowser.h"

#include "classroom/SharedMediaRules.h"
#include "components/File/AudioPlayer.h"
#include "components/File/VideoPlayer.h"
#include "model/App.h"
#include "net/SignallingProtocol.h"

#include <QVBoxLayout>

FileBrowser::FileBrowser(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fileplayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_start.setSingleShot(true);
    connect(&m_start, &QTimer::timeout, this, &FileBrowser::initplayer);
}

void FileBrowser::initplayerAfter(int delayMs)
{
    m_start.start(delayMs);
}

VideoPlayer* FileBrowser::vp() const
{
    return m_vp;
}

AudioPlayer* FileBrowser::ap() const
{
    return m_ap;
}

void FileBrowser::initplayer()
{
    resetplayer();
    if (!isVisibleTo(window()))
        return; // a player in a hidden pane could be neither seen nor stopped
    const QString fileurl = App::fileurl;
    QWidget* player = nullptr;
    if (SharedMediaRules::choosesVideoPlayer(fileurl))
        player = m_vp = new VideoPlayer(fileurl, this);
    else
        player = m_ap = new AudioPlayer(fileurl, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, player);
    player->show();
}

void FileBrowser::resetplayer()
{
    m_start.stop();
    // The player's media stops and its reading thread is joined before it goes. Closing
    // its sound device may run the event loop, and with it a call that makes the next
    // player: a player is let go of before it stops, and one made meanwhile goes too.
    while (m_vp || m_ap) {
        if (VideoPlayer* player = m_vp.data()) {
            m_vp = nullptr;
            player->destroy();
            delete player;
        }
        if (AudioPlayer* player = m_ap.data()) {
            m_ap = nullptr;
            player->destroy();
            delete player;
        }
    }
}

void FileBrowser::setMessage(const QJsonObject& message)
{
    const QString action = message.value(SignallingProtocol::Key::action).toString();
    if (action != SignallingProtocol::Type::fileBrowserPlay
        && action != SignallingProtocol::Type::fileBrowserPause)
        return;
    if (m_vp)
        m_vp->communication(message);
    if (m_ap)
        m_ap->communication(message);
}
