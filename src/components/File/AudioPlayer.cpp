#include "components/File/AudioPlayer.h"

#include "classroom/ReaderSharedAudioSound.h"
#include "classroom/SharedMediaRules.h"
#include "components/HSlider/HSlider.h"
#include "model/User.h"
#include "platform/DensityClass.h"
#include "skins/File/FilePictures.h"
#include "skins/File/SharedMediaSkin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

AudioPlayer::AudioPlayer(const QString& fileurl, QWidget* parent)
    : AudioPlayer(
        fileurl, [] { return std::make_unique<ReaderSharedAudioSound>(); }, parent)
{
}

AudioPlayer::AudioPlayer(
    const QString& fileurl, SharedAudioControl::SoundFactory sounds, QWidget* parent)
    : QWidget(parent)
    , m_fileurl(fileurl)
    , m_control(fileurl, std::move(sounds))
    , m_picture(new QLabel(this))
    , m_controlGroup(new QWidget(this))
    , m_playButton(new QPushButton(m_controlGroup))
    , m_timeLabel(new QLabel(m_controlGroup))
    , m_hslider1(new HSlider(m_controlGroup))
    , m_hslider2(new QSlider(Qt::Horizontal, m_controlGroup))
{
    setObjectName(QStringLiteral("ap"));
    m_picture->setObjectName(QStringLiteral("playmusic"));
    m_picture->setPixmap(
        FilePictures::picture(FilePictures::Picture::PlayMusic, DensityClass::current()));
    m_picture->setAlignment(Qt::AlignCenter);
    m_controlGroup->setObjectName(QStringLiteral("control"));
    m_playButton->setObjectName(QStringLiteral("playButton"));
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_hslider1->setObjectName(QStringLiteral("hslider1"));
    m_hslider1->setRange(0, positionScale);
    m_hslider1->setAccentColor(SharedMediaSkin::standard().positionAccent);
    m_hslider2->setObjectName(QStringLiteral("hslider2"));
    // Starts at full volume so the first play is heard.
    m_hslider2->setRange(0, volumeScale);
    m_hslider2->setValue(volumeScale);
    m_hslider2->setMaximumWidth(100);

    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_picture);
    column->addWidget(m_controlGroup);
    column->addStretch(1);
    auto* row = new QHBoxLayout(m_controlGroup);
    row->addWidget(m_playButton);
    row->addWidget(m_timeLabel);
    row->addWidget(m_hslider1, 1);
    row->addWidget(m_hslider2);

    connect(m_playButton, &QPushButton::clicked, &m_control, &SharedAudioControl::pressPlay);
    connect(m_hslider1, &HSlider::userChanged, &m_control,
        [this](int value) { m_control.seek(double(value) / positionScale); });
    // Every move of the bar is heard: a drag, a click on its groove, the keys, the wheel.
    connect(m_hslider2, &QSlider::valueChanged, &m_control,
        [this](int value) { m_control.setVolume(double(value) / volumeScale); });
    connect(&m_control, &SharedAudioControl::changed, this, &AudioPlayer::showState);

    m_control.setVolume(double(m_hslider2->value()) / volumeScale);
    m_control.pressPlay();
    m_controlGroup->setVisible(SharedMediaRules::showsControls(User::role));
    showState();
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::showState()
{
    m_playButton->setText(m_control.buttonLabel());
    m_timeLabel->setText(m_control.timeLabel());
    // While the user holds the thumb, the playback position is not written, or it would pull the
    // thumb away from the pointer. Otherwise a fraction of 0.2504 rounds to step 250.
    if (!m_hslider1->isSliderDown())
        m_hslider1->setValue(int(std::lround(m_control.positionFraction() * positionScale)));
}
