/*
 * Plays a copy of a tapped tile in a frameless window with a title bar above it. The caller sets
 * config, streamname and the size first, because show() leads straight to showEvent(), which
 * centres the window, settles the layout and sends itself "addvideo". Closing deletes the tile but
 * not the window, so whoever opened it has to delete it.
 */
#include "components/Video/PopUpVideo.h"

#include "classroom/TileRecords.h"
#include "components/Video/ClosePicture.h"
#include "components/Video/VideoPictures.h"
#include "components/Video/VideoStyle.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "platform/ViewNavigator.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QWidget* applicationWindow()
{
    ViewNavigator* stack = ViewNavigator::instance();
    return stack ? stack->window() : nullptr;
}

} // namespace

PopUpVideo::PopUpVideo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_main(new QWidget(this))
    , m_header(new QWidget(m_main))
    , m_group(new QWidget(m_main))
    , m_votetitle(new QLabel(QStringLiteral("视频"), m_header))
{
    setObjectName("PopUpVideo");
    m_main->setObjectName("main");
    m_header->setObjectName("header");
    m_group->setObjectName("group");
    m_votetitle->setObjectName("votetitle");
    m_votetitle->setStyleSheet(VideoStyle::popupTitle);

    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_group, 1);

    auto* bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(0, 2, 4, 2);
    bar->addWidget(m_votetitle, 1);
    // Both title pictures are ClosePicture objects on this window, so a tap on either closes it.
    for (const QPixmap& picture : { VideoPictures::minimise(VideoStyle::buttonSide),
             VideoPictures::close(VideoStyle::buttonSide) }) {
        auto* button = new ClosePicture(picture, this, m_header);
        bar->addWidget(button);
        m_titlePictures.append(button);
    }
}

void PopUpVideo::show(const QString& title, const QString& message, const QString& url)
{
    m_title = title;
    m_message = message;
    m_url = url;
    QWidget::show();
}

void PopUpVideo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placing and the automatic "addvideo" happen at the first showing alone; a window shown again
    // after closing has no tile until "addvideo" is sent.
    if (std::exchange(m_placed, true))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, width(), height());
    // On a 1920 pixel wide screen a 1440 pixel wide window starts at 960 - 720 = 240.
    move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    m_main->setGeometry(rect());
    // Runs the layout now instead of at the next event, since addvideo() reads the size of m_group
    // to size the tile.
    m_main->layout()->activate();
    communication({ { "action", "addvideo" } });
}

// "min" and "exit" act on the application's window, not on this one, and do nothing when there is
// no navigator. An unknown action is ignored.
void PopUpVideo::communication(const QJsonObject& command)
{
    const QString action = command.value("action").toString();
    if (action == QLatin1String("addvideo")) {
        addvideo();
    } else if (action == QLatin1String("min")) {
        if (QWidget* window = applicationWindow())
            window->showMinimized();
    } else if (action == QLatin1String("exit")) {
        App::popupvideo = nullptr;
        if (QWidget* window = applicationWindow())
            window->close();
    }
}

void PopUpVideo::addvideo()
{
    if (m_tile || !config)
        return;
    // The stream name is set on a new record built from the fields, so the record behind config
    // keeps its own.
    Record tapped(config->fields());
    tapped.set(QStringLiteral("streamname"), streamname);
    m_tile = new VideoTile(
        config->id(), TileRecords::popUpCopy(tapped, m_group->size()), m_group->size(), m_group);
    m_tile->show();
}

void PopUpVideo::closeEvent(QCloseEvent* event)
{
    // The tile has to go here because the window outlives its closing; the null lets addvideo()
    // build another and keeps tile() from dangling.
    delete m_tile;
    m_tile = nullptr;
    QWidget::closeEvent(event);
}

void PopUpVideo::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), VideoStyle::copyBackground);
}
