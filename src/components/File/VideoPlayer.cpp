#include "components/File/VideoPlayer.h"

#include "classroom/SharedMediaRules.h"
#include "components/File/VideoPicture.h"
#include "components/HSlider/HSlider.h"
#include "media/ReaderPlaybackStream.h"
#include "model/User.h"
#include "skins/File/SharedMediaSkin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int scaleDelayMs = 100;
constexpr double bufferSeconds = 3;

// Whole seconds on the position bar; a time from a file that no int can hold, or that is
// no number, stands at the bar's start.
int barSeconds(double seconds, bool upwards)
{
    // The bound lies below the largest 32-bit int, 2147483647, so the cast to int stays defined.
    constexpr double longest = 1e9;
    if (!std::isfinite(seconds))
        return 0;
    const double bounded = std::clamp(seconds, 0.0, longest);
    // The duration is rounded up and the position to the nearest second: a 12.3 s file gets a bar
    // of 0 to 13, and its end at 12.3 stands at 12. A position within the duration therefore never
    // passes the bar's end.
    return int(upwards ? std::ceil(bounded) : std::round(bounded));
}
} // namespace

VideoPlayer::VideoPlayer(const QString& fileurl, QWidget* parent)
    : VideoPlayer(
        fileurl, [] { return std::make_unique<ReaderPlaybackStream>(); }, parent)
{
}

VideoPlayer::VideoPlayer(const QString& fileurl, FLVPlayer::StreamFactory streams, QWidget* parent)
    : QWidget(parent)
    , m_fileurl(fileurl)
    , m_control(std::make_unique<FLVPlayer>(std::move(streams), 0, 0, bufferSeconds))
    , m_playercontainer(new QWidget(this))
    , m_picture(new VideoPicture(m_playercontainer))
    , m_controlGroup(new QWidget(this))
    , m_btnPlay(new QPushButton(QStringLiteral("播放"), m_controlGroup))
    , m_btnPause(new QPushButton(QStringLiteral("暂停"), m_controlGroup))
    , m_btnRewind(new QPushButton(QStringLiteral("重播"), m_controlGroup))
    , m_progress(new HSlider(m_controlGroup))
{
    setObjectName(QStringLiteral("vp"));
    m_playercontainer->setObjectName(QStringLiteral("playercontainer"));
    m_controlGroup->setObjectName(QStringLiteral("control"));
    m_btnPlay->setObjectName(QStringLiteral("btnPlay"));
    m_btnPause->setObjectName(QStringLiteral("btnPause"));
    m_btnRewind->setObjectName(QStringLiteral("btnRewind"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccentColor(SharedMediaSkin::standard().positionAccent);
    m_progress->setRange(0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_playercontainer, 1);
    column->addWidget(m_controlGroup);
    auto* row = new QHBoxLayout(m_controlGroup);
    row->addWidget(m_btnPlay);
    row->addWidget(m_btnPause);
    row->addWidget(m_btnRewind);
    row->addWidget(m_progress, 1);
    // Hidden widgets take no room in a Qt layout.
    m_controlGroup->setVisible(SharedMediaRules::showsControls(User::role));

    m_scale.setSingleShot(true);
    m_scale.setInterval(scaleDelayMs);
    connect(&m_scale, &QTimer::timeout, this, &VideoPlayer::scaleVideo);

    connect(m_btnPlay, &QPushButton::clicked, &m_control, &SharedVideoControl::playAction);
    connect(m_btnPause, &QPushButton::clicked, &m_control, &SharedVideoControl::pauseAction);
    connect(m_btnRewind, &QPushButton::clicked, &m_control, &SharedVideoControl::rewindAction);
    connect(m_progress, &HSlider::userChanged, &m_control,
        [this](int seconds) { m_control.seekAction(seconds); });
    connect(&m_control, &SharedVideoControl::durationKnown, this,
        [this](double seconds) { m_progress->setRange(0, barSeconds(seconds, true)); });
    // While the user holds the thumb, playback leaves the bar to the user.
    connect(&m_control, &SharedVideoControl::positionChanged, this, [this](double seconds) {
        if (!m_progress->isSliderDown())
            m_progress->setValue(barSeconds(seconds, false));
    });
    connect(&m_control, &SharedVideoControl::canplayChanged, this, &VideoPlayer::showCanplay);
    connect(&m_control, &SharedVideoControl::pictureChanged, this, [this] {
        if (m_control.video())
            m_picture->setPicture(m_control.video()->picture());
    });
    showCanplay(m_control.canplay());
    m_control.start(fileurl);
}

VideoPlayer::~VideoPlayer()
{
    // The child widgets are deleted later, by the QWidget base, so m_picture is still valid in
    // this call.
    destroy();
}

// Exactly one of the two buttons is enabled at a time: play when the video can be played, pause
// otherwise.
void VideoPlayer::showCanplay(bool canplay)
{
    m_btnPlay->setEnabled(canplay);
    m_btnPause->setEnabled(!canplay);
}

void VideoPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scale.start();
}

void VideoPlayer::scaleVideo()
{
    FLVPlayer* video = m_control.video();
    // Without a video the picture widget keeps its old geometry; nothing is scaled until a later
    // resize finds one.
    if (!video)
        return;
    m_picture->setGeometry(m_playercontainer->rect());
    video->setVideoWidth(m_playercontainer->width());
    video->setVideoHeight(m_playercontainer->height());
}

// FileBrowser calls this before deleting the player and the destructor calls it again, so every
// step has to bear repeating. The timer stops first, so no delayed scaling follows, and the null
// picture brings back the background colour.
void VideoPlayer::destroy()
{
    m_scale.stop();
    m_control.destroy();
    m_picture->setPicture({});
}
