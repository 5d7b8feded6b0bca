/*
 * Keeps one tile for each participant in the shared uservideos list and arranges them as a teacher
 * area with a scrolling student strip below. The list's signals drive it: added(), removed() and
 * reset() change the tiles and then call resizeHeight(), which works out the strip, places the
 * students and asks the owner for a height through callback. Taps reported by a tile's Player and
 * clicks on the show and hide buttons both arrive in communication(). Tiles are made and deleted
 * through makeTile() and removeTile(), which keep AudibleTiles informed.
 */
#include "components/Video/VideoModule.h"

#include "classroom/AudibleTiles.h"
#include "classroom/TileRecords.h"
#include "classroom/VideoAreaRules.h"
#include "components/Video/PopUpVideo.h"
#include "components/Video/VideoPictures.h"
#include "components/Video/VideoStyle.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ObservableList.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

namespace {

// The teacher area's background: shown while no teacher plays.
class TeacherBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws a head and shoulders scaled to the shorter side: in a 400 by 200 area the head is 60
    // pixels across. Chord angles count in sixteenths of a degree, so 180 * 16 is the upper half
    // of the ellipse.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), VideoStyle::teacherBackground);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VideoStyle::teacherMark);
        const double side = std::min(width(), height()) * 0.3;
        const QPointF middle = QRectF(rect()).center();
        painter.drawEllipse(QRectF(middle.x() - side / 2, middle.y() - side * 0.7, side, side));
        painter.drawChord(
            QRectF(middle.x() - side, middle.y() + side * 0.4, side * 2, side * 1.6), 0, 180 * 16);
    }
};

QToolButton* pictureButton(const char* name, const QPixmap& picture, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The strip and the button holder are parents of members initialised after them, so their order of
// declaration in the class matters.
VideoModule::VideoModule(AudibleTiles& audible, QWidget* parent)
    : QWidget(parent)
    , m_audible(audible)
    , m_teacherVideo(new TeacherBackground(this))
    , m_stuvideos(new QWidget(this))
    , m_videosscroller(new QScrollArea(m_stuvideos))
    , m_realvideosGroup(new QWidget)
    , m_showhidebtn(new QWidget(this))
    , m_showbtn(
          pictureButton("showbtn", VideoPictures::show(VideoStyle::buttonSide), m_showhidebtn))
    , m_hidebtn(
          pictureButton("hidebtn", VideoPictures::hide(VideoStyle::buttonSide), m_showhidebtn))
{
    setObjectName("videomodule");
    m_teacherVideo->setObjectName("TeacherVideo");
    m_stuvideos->setObjectName("stuvideos");
    m_videosscroller->setObjectName("videosscroller");
    m_realvideosGroup->setObjectName("realvideos");
    m_videosscroller->setFrameShape(QFrame::NoFrame);
    m_videosscroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the group here but does not resize it, which is why
    // placeStudents() sets its size.
    m_videosscroller->setWidget(m_realvideosGroup);

    auto* buttons = new QHBoxLayout(m_showhidebtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_showbtn);
    buttons->addWidget(m_hidebtn);
    // One button is hidden before the holder is measured, so the holder is one button wide; the
    // two are swapped and not shown together.
    m_showbtn->hide();
    m_showhidebtn->adjustSize();
    m_stuvideos->hide();
    m_showhidebtn->hide();
    connect(m_showbtn, &QToolButton::clicked, this, [this] {
        communication({ { "action", "showstuvideo" } });
    });
    connect(m_hidebtn, &QToolButton::clicked, this, [this] {
        communication({ { "action", "hidestuvideo" } });
    });

    m_firstResize.setSingleShot(true);
    connect(&m_firstResize, &QTimer::timeout, this, &VideoModule::resizeHeight);
}

void VideoModule::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Connecting twice would make two tiles for each entry, so later showings stop here.
    if (std::exchange(m_listening, true))
        return;
    ObservableList& list = App::uservideos();
    // The order matters: the list is emptied before the connections exist, and filled after them
    // so that each entry gets its tile through added().
    list.clear();
    connect(
        &list, &ObservableList::added, this, [this](int, const RecordPtr& entry) { added(entry); });
    connect(&list, &ObservableList::removed, this,
        [this](int, const RecordPtr& entry) { removed(entry); });
    connect(&list, &ObservableList::reset, this, &VideoModule::reset);
    for (const RecordPtr& entry : App::userlist().items()) {
        if (entry->text("video") == QLatin1String("on")
            || entry->text("mic") == QLatin1String("on"))
            list.append(entry);
    }
    // With nobody on camera or microphone added() does not run, so this timer makes sure that the
    // owner still gets a height.
    m_firstResize.start(firstResizeDelayMs);
}

// A change of height alone just places the students again. It must not send a height, or an owner
// that answers "setVideoHeight" by resizing this widget would set off another request.
void VideoModule::resizeEvent(QResizeEvent* event)
{
    const int previousWidth = event->oldSize().width();
    const int w = width();
    m_teacherVideo->setGeometry(0, 0, w, int(VideoAreaRules::teacherHeight(w)));
    // No layout manages the teacher tile, so it has to follow its area by hand.
    if (m_teacherTile)
        m_teacherTile->resize(m_teacherVideo->size());
    m_showhidebtn->move(w - m_showhidebtn->width() - buttonGap,
        int(VideoAreaRules::teacherHeight(w)) - m_showhidebtn->height() - buttonGap);
    m_showhidebtn->raise();
    // A new width changes every height the area asks for.
    if (m_listening && previousWidth != w)
        resizeHeight();
    else
        placeStudents();
}

// Showing and hiding the students only swaps the buttons and requests another height; the strip
// keeps its geometry and m_stripHeight. The choice lasts until the next resizeHeight(), so a
// participant who joins or leaves, or a new width, brings the hide button back. "fullscreenvideo"
// opens the pop-up window, and other actions are ignored.
void VideoModule::communication(const QJsonObject& command)
{
    const QString action = command.value("action").toString();
    const int w = width();
    if (action == QLatin1String("fullscreenvideo")) {
        openPopUp(command);
    } else if (action == QLatin1String("showstuvideo")) {
        m_showbtn->hide();
        m_hidebtn->show();
        m_showhidebtn->show();
        send(VideoAreaRules::shownHeight(w));
    } else if (action == QLatin1String("hidestuvideo")) {
        m_showbtn->show();
        m_hidebtn->hide();
        m_showhidebtn->show();
        send(VideoAreaRules::teacherHeight(w));
    }
}

// Whether there are students is read from the shared list, not from the tiles. A strip height of 0
// hides the strip and its buttons. m_stripHeight must be set before placeStudents(), which reads
// it.
void VideoModule::resizeHeight()
{
    const int w = width();
    const bool students = VideoAreaRules::hasStudent(App::uservideos().items());
    m_stripHeight = VideoAreaRules::stripHeight(w, students);
    m_stuvideos->setVisible(m_stripHeight > 0);
    m_showhidebtn->setVisible(m_stripHeight > 0);
    if (m_stripHeight > 0) {
        m_showbtn->hide();
        m_hidebtn->show();
        m_showhidebtn->move(w - m_showhidebtn->width() - buttonGap,
            int(VideoAreaRules::teacherHeight(w)) - m_showhidebtn->height() - buttonGap);
        m_showhidebtn->raise();
    }
    placeStudents();
    send(VideoAreaRules::wantedHeight(w, students));
}

void VideoModule::send(double height)
{
    // The owner may not have set a callback, and calling an empty std::function throws.
    if (callback)
        callback({ { "action", "setVideoHeight" }, { "height", height } });
}

// Every student tile is as high as the strip is now, so none stays at zero height.
void VideoModule::placeStudents()
{
    const int w = width();
    const int strip = m_stripHeight;
    m_stuvideos->setGeometry(0, int(VideoAreaRules::teacherHeight(w)), w, strip);
    m_videosscroller->setGeometry(0, 0, w, strip);
    const int tileWidth = VideoAreaRules::studentWidth(w);
    for (int i = 0; i < m_realvideos.size(); ++i)
        m_realvideos[i]->setGeometry(i * tileWidth, 0, tileWidth, strip);
    // Three tiles of 200 pixels stand at 0, 200 and 400 in a group 600 pixels wide; whatever
    // exceeds the area's width is reached by scrolling.
    m_realvideosGroup->resize(tileWidth * int(m_realvideos.size()), strip);
}

void VideoModule::added(const RecordPtr& entry)
{
    if (VideoAreaRules::isTeacher(*entry)) {
        insertTeacherVideo(entry);
    } else {
        const int w = width();
        // The height is computed as if a student were present, because m_stripHeight is still 0
        // when the first one arrives.
        const QSize size(VideoAreaRules::studentWidth(w), VideoAreaRules::stripHeight(w, true));
        VideoTile* tile = makeTile(entry, size, m_realvideosGroup);
        m_realvideos.append(tile);
        tile->show();
    }
    resizeHeight();
}

// Matches by id, so the entry need not be the same object that made the tile. A student tile
// leaves the list before it is deleted, so that placeStudents() does not meet a dead pointer.
void VideoModule::removed(const RecordPtr& entry)
{
    for (int i = 0; i < m_realvideos.size(); ++i) {
        if (m_realvideos[i]->id() == entry->id()) {
            removeTile(m_realvideos.takeAt(i));
            break;
        }
    }
    // Another teacher still listed does not take the area's place: it stays empty.
    if (m_teacherTile && m_teacherTile->id() == entry->id())
        removeTeacherVideo();
    resizeHeight();
}

void VideoModule::reset()
{
    // The exchange empties the member first, so the loop deletes tiles that m_realvideos no longer
    // holds.
    for (VideoTile* tile : std::exchange(m_realvideos, {}))
        removeTile(tile);
    removeTeacherVideo();
    resizeHeight();
}

// The latest teacher replaces the one playing; the old tile is deleted before the new one is made.
void VideoModule::insertTeacherVideo(const RecordPtr& entry)
{
    removeTeacherVideo();
    m_teacherTile = makeTile(entry, m_teacherVideo->size(), m_teacherVideo);
    m_teacherTile->show();
}

void VideoModule::removeTeacherVideo()
{
    removeTile(std::exchange(m_teacherTile, nullptr));
}

// The Player's report goes to communication() as a command, where its "action" field decides what
// happens. The parent owns the tile, but it should be deleted through removeTile() so that
// AudibleTiles hears of it.
VideoTile* VideoModule::makeTile(const RecordPtr& entry, QSize size, QWidget* parent)
{
    auto* tile = new VideoTile(entry->id(), TileRecords::participant(*entry), size, parent);
    tile->player()->callback = [this](const RecordPtr& config) { communication(config->fields()); };
    m_audible.areaAdded(tile->id());
    return tile;
}

// Accepts null, which removeTeacherVideo() passes when no teacher plays.
void VideoModule::removeTile(VideoTile* tile)
{
    if (!tile)
        return;
    // id() returns a reference into the tile, so a copy is needed to outlast the delete.
    const QString id = tile->id();
    delete tile;
    m_audible.areaRemoved(id);
}

void VideoModule::openPopUp(const QJsonObject& config)
{
    // Closing ends the previous copy's Player at once; the window does not delete itself on
    // closing, so that is asked for separately.
    if (auto* previous = qobject_cast<PopUpVideo*>(App::popupvideo.get().data())) {
        previous->close();
        previous->deleteLater();
    }
    auto* popup = new PopUpVideo(this);
    App::popupvideo = popup;
    // Config and stream name must be in place before show(), which builds the tile.
    popup->config = std::make_shared<Record>(config);
    popup->streamname = config.value("streamname").toString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->size() : QSize(1280, 720);
    // A 1920 by 1080 screen gives a window of 1440 by 810.
    popup->resize(int(area.width() * 0.75), int(area.height() * 0.75));
    popup->show();
}
