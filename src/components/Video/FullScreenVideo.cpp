/*
 * Covers the primary screen with a see-through window holding one enlarged copy of a video tile.
 * The caller sets config and then calls open(); the first show event that finds a config sizes the
 * window and builds the tile from it. Closing deletes the window and with it the tile, so no
 * pointer to it may be used afterwards.
 */
#include "components/Video/FullScreenVideo.h"

#include "classroom/TileRecords.h"
#include "components/Video/ClosePicture.h"
#include "components/Video/VideoPictures.h"
#include "components/Video/VideoStyle.h"
#include "components/Video/VideoTile.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

FullScreenVideo::FullScreenVideo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_main(new QWidget(this))
    , m_close(new ClosePicture(VideoPictures::close(VideoStyle::buttonSide), this, this))
{
    setObjectName("FullScreenVideo");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    m_main->setObjectName("main");
}

void FullScreenVideo::open()
{
    show();
}

void FullScreenVideo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A repeated show event keeps the existing tile, and without a config the window stays empty.
    if (m_tile || !config)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 720);
    setGeometry(area);
    m_main->setGeometry(0, 0, area.width(), area.height());
    m_tile
        = new VideoTile(config->id(), TileRecords::fullScreenCopy(*config), m_main->size(), m_main);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    m_tile->show();
    // The close picture stands over the copy's top right corner, where it can be reached.
    m_close->move(area.width() - m_close->width() - 12, 12);
    m_close->raise();
}

void FullScreenVideo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor background = VideoStyle::copyBackground;
    // The shared colour is opaque because PopUpVideo fills with it too, so the alpha goes on a
    // local copy.
    background.setAlphaF(VideoStyle::fullScreenAlpha);
    painter.fillRect(rect(), background);
}
