#include "views/VideoView.h"

#include "classroom/AudibleTiles.h"
#include "classroom/TileRecords.h"
#include "classroom/TileRules.h"
#include "classroom/VideoLayoutTable.h"
#include "components/Video/ChangeLayout.h"
#include "components/Video/FullScreenVideo.h"
#include "components/Video/SpaceVideo.h"
#include "components/Video/VideoPictures.h"
#include "components/Video/VideoStyle.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ObservableList.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>

namespace {
constexpr int barMargin = 8;
} // namespace

VideoView::VideoView(AudibleTiles& audible, QWidget* parent)
    : View(parent)
    , m_audible(audible)
    , m_scroller(new QScrollArea(this))
    , m_canvas(new QWidget)
    , m_bar(new QWidget(this))
    , m_buju(new QComboBox(m_bar))
    , m_changelayout(new QToolButton(m_bar))
{
    setWindowTitle("HomeView");
    setObjectName("VideoView");
    setDestructionPolicy(DestructionPolicy::Never);

    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the canvas, which was made without a parent.
    m_scroller->setWidget(m_canvas);
    m_canvas->setObjectName("videos");

    m_bar->setObjectName("videobar");
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(VideoStyle::bar);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 4, 4, 4);
    m_buju->setObjectName("buju");
    for (const VideoLayout& layout : VideoLayoutTable::bujudata())
        m_buju->addItem(layout.label);
    m_buju->setCurrentIndex(VideoLayoutTable::defaultIndex);
    m_changelayout->setObjectName("changelayout");
    m_changelayout->setIcon(VideoPictures::grid(20));
    m_changelayout->setAutoRaise(true);
    m_changelayout->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_buju);
    row->addWidget(m_changelayout);

    // Only a change by the user re-lays out; setting the index from code does not.
    connect(m_buju, &QComboBox::activated, this, &VideoView::changeLayout);
    connect(m_changelayout, &QToolButton::clicked, this, [this] {
        communication({ { "action", "changelayout" } });
    });
    // One signal serves both lists of tiles; followVolume picks the tiles by id.
    connect(&m_audible, &AudibleTiles::changed, this, &VideoView::followVolume);

    m_refill.setSingleShot(true);
    connect(&m_refill, &QTimer::timeout, this, &VideoView::refill);
}

void VideoView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    if (std::exchange(m_shown, true))
        return;
    // The order matters: refreshvideo can only fill placeholders that layoutvideos has made.
    layoutvideos(VideoLayoutTable::defaultIndex);
    refreshvideo();
    m_buju->setCurrentIndex(VideoLayoutTable::defaultIndex);
}

// The tab bar of the shell's tabs is never shown, so there is none to hide here.
void VideoView::activated()
{
    // The flag is set when the wait begins, not when the refill is done, so coming back to the tab
    // during the delay does not restart the timer.
    if (std::exchange(m_loaded, true))
        return;
    m_refill.start(refillDelayMs);
}

// The list is emptied and filled again so that this view hears every participant as an
// addition, as the classroom video area does.
void VideoView::refill()
{
    ObservableList& list = App::uservideos();
    // Connected before the list is emptied and filled, or the appends below would pass unheard.
    // The timer fires once for each view, so these connections are not doubled.
    connect(&list, &ObservableList::added, this,
        [this](int, const RecordPtr& entry) { entryAdded(entry); });
    connect(&list, &ObservableList::removed, this,
        [this](int, const RecordPtr& entry) { entryRemoved(entry); });
    // A reset leaves bare placeholders and does not call refreshvideo; the additions that follow
    // bring the tiles.
    connect(&list, &ObservableList::reset, this, [this] { layoutvideos(m_buju->currentIndex()); });
    list.clear();
    for (const RecordPtr& entry : App::userlist().items()) {
        // A participant with either video or microphone on gets an entry, so one who only speaks
        // has a tile too.
        if (entry->text("video") == QLatin1String("on")
            || entry->text("mic") == QLatin1String("on"))
            list.append(entry);
    }
}

void VideoView::communication(const QJsonObject& command)
{
    const QString action = command.value("action").toString();
    if (action == QLatin1String("changelayout")) {
        auto* callout = new ChangeLayout(this);
        m_changeLayoutCallout = callout;
        // Connected before opening, so that no close can be missed.
        connect(callout, &ChangeLayout::closed, this, &VideoView::layoutPicked);
        callout->open(m_changelayout);
    } else if (action == QLatin1String("fullscreenvideo")) {
        auto* copy = new FullScreenVideo(this);
        m_fullScreenVideoCallout = copy;
        // The full-screen copy gets a record of its own made from the command, which for a tapped
        // tile holds that tile's config fields.
        copy->config = std::make_shared<Record>(command);
        copy->open();
    }
}

void VideoView::layoutPicked(bool committed, const QJsonObject& data)
{
    // Cuts the callout off after its first answer, so one callout cannot change the layout twice.
    if (auto* callout = qobject_cast<ChangeLayout*>(sender()))
        disconnect(callout, nullptr, this, nullptr);
    if (!committed)
        return;
    // A missing or non-numeric index becomes -1, which the table check then turns away.
    const int index = data.value("index").toInt(-1);
    if (!VideoLayoutTable::at(index))
        return;
    m_buju->setCurrentIndex(index);
    // Setting the combo box from code does not emit `activated`, so the new layout has to be
    // applied here.
    changeLayout(index);
}

void VideoView::changeLayout(int index)
{
    layoutvideos(index);
    refreshvideo();
}

void VideoView::layoutvideos(int index)
{
    const std::optional<VideoLayout> layout = VideoLayoutTable::at(index);
    // Checked before anything is touched, so a bad index leaves the present grid standing.
    if (!layout)
        return;
    m_columns = layout->columns;
    m_side = TileRules::tileSide(width(), m_columns);
    // Each list is emptied before its widgets are deleted, so neither holds a dangling pointer
    // meanwhile. Tiles from additions go too; refreshvideo can make them again because their
    // entries are still in `uservideos`.
    qDeleteAll(std::exchange(m_videos, {}));
    qDeleteAll(std::exchange(m_realvideos, {}));
    for (int i = 0; i < layout->cells(); ++i)
        m_videos.append(placeholder());
    place();
}

QWidget* VideoView::placeholder()
{
    auto* cell = new SpaceVideo(m_canvas);
    cell->_id = QStringLiteral("blank");
    cell->id = QString::number(QDateTime::currentMSecsSinceEpoch());
    cell->resize(m_side, m_side);
    cell->show();
    return cell;
}

void VideoView::refreshvideo()
{
    const QList<RecordPtr>& entries = App::uservideos().items();
    QList<int> free;
    for (int i = 0; i < m_videos.size(); ++i) {
        if (qobject_cast<SpaceVideo*>(m_videos[i]))
            free.append(i);
    }
    const int filled = TileRules::filledCells(int(free.size()), int(entries.size()));
    for (int k = 0; k < filled; ++k) {
        QWidget* cell = m_videos[free[k]];
        m_videos[free[k]] = makeTile(entries[k], cell->size());
        delete cell;
    }
    place();
}

void VideoView::entryAdded(const RecordPtr& entry)
{
    // Appended without choosing a cell; place works that out from the order of the list.
    m_realvideos.append(makeTile(entry, QSize(m_side, m_side)));
    place();
}

// A participant who goes takes a tile with them: one heard of as an addition, else one
// the grid was filled with, whose cell turns back into a placeholder.
void VideoView::entryRemoved(const RecordPtr& entry)
{
    // Additions are searched first, and the return after a match means that one removal takes one
    // tile.
    for (int i = 0; i < m_realvideos.size(); ++i) {
        if (m_realvideos[i]->id() == entry->id()) {
            delete m_realvideos.takeAt(i);
            place();
            return;
        }
    }
    for (int i = 0; i < m_videos.size(); ++i) {
        auto* tile = qobject_cast<VideoTile*>(m_videos[i]);
        if (tile && tile->id() == entry->id()) {
            // The new placeholder keeps the cell count and the positions of the other cells
            // unchanged.
            m_videos[i] = placeholder();
            delete tile;
            place();
            return;
        }
    }
}

VideoTile* VideoView::makeTile(const RecordPtr& entry, QSize size)
{
    auto* tile = new VideoTile(entry->id(), TileRecords::participant(*entry), size, m_canvas);
    // Sends the player's record back through communication, where its `action` field decides what
    // happens.
    tile->player()->callback = [this](const RecordPtr& config) { communication(config->fields()); };
    // A new tile starts at the volume followVolume would give it, without waiting for the next
    // change.
    tile->player()->setVolume(m_audible.tabVolume(tile->id(), tile->tileVolume()));
    // A child added to a parent that is already visible stays hidden until it is shown.
    tile->show();
    return tile;
}

void VideoView::followVolume(const QString& id)
{
    const auto follow = [this, &id](VideoTile* tile) {
        // Placeholders arrive here as null from the cast and are passed over. The search does not
        // stop at a match, so a second tile with the same id follows as well.
        if (tile && tile->id() == id)
            tile->player()->setVolume(m_audible.tabVolume(id, tile->tileVolume()));
    };
    for (QWidget* cell : std::as_const(m_videos))
        follow(qobject_cast<VideoTile*>(cell));
    for (VideoTile* tile : std::as_const(m_realvideos))
        follow(tile);
}

// Tiles heard of as additions stand in the grid's free cells in order, and in rows
// under the grid once those are taken.
void VideoView::place()
{
    for (int i = 0; i < m_videos.size(); ++i)
        m_videos[i]->setGeometry(TileRules::cellRect(i, m_columns, m_side));
    // `placed` is the next addition to position and `overflow` the next index past the grid. Take
    // two columns, four cells with 2 and 3 free, and three additions: the first two go to cells 2
    // and 3, the third to index 4, and `overflow` ends at 5.
    int placed = 0;
    int overflow = int(m_videos.size());
    for (int i = 0; i < m_videos.size() && placed < m_realvideos.size(); ++i) {
        if (qobject_cast<SpaceVideo*>(m_videos[i])) {
            m_realvideos[placed]->setGeometry(TileRules::cellRect(i, m_columns, m_side));
            // The placeholder stays in the cell beneath, so the tile has to be brought above it.
            m_realvideos[placed++]->raise();
        }
    }
    for (; placed < m_realvideos.size(); ++placed)
        m_realvideos[placed]->setGeometry(TileRules::cellRect(overflow++, m_columns, m_side));
    // Before the first layout there are no cells; counting one keeps the canvas at one row.
    const int cells = std::max(overflow, 1);
    // Rounds up, so a part-filled row counts in full: five cells in two columns give (5 + 1) / 2 =
    // 3 rows.
    const int rows = (cells + m_columns - 1) / std::max(1, m_columns);
    m_canvas->resize(m_columns * m_side, rows * m_side);
}

void VideoView::resizeEvent(QResizeEvent*)
{
    m_scroller->setGeometry(rect());
    // The bar takes its final size first, because its distance from the right edge is worked out
    // from its width.
    m_bar->adjustSize();
    m_bar->move(width() - m_bar->width() - barMargin, barMargin);
    m_bar->raise();
    const int side = TileRules::tileSide(width(), m_columns);
    // A resize that leaves the tile side unchanged, such as one in height alone, does not move the
    // tiles.
    if (side == m_side)
        return;
    m_side = side;
    place();
}
