/*
 * Wraps one Player in a widget named after its participant, and has the Player redraw whenever the
 * widget is resized.
 */
#include "components/Video/VideoTile.h"

// m_player must stay declared before m_tileVolume, which takes its starting value from it.
VideoTile::VideoTile(const QString& id, const PlayerRecords& records, QSize size, QWidget* parent,
    Player::Source source)
    : QWidget(parent)
    , m_id(id)
    , m_player(new Player(records.config, records.video, records.audio, source, this))
    , m_tileVolume(m_player->volume())
{
    setObjectName(id);
    resize(size);
    m_player->setBoxSize(size.width(), size.height());
}

void VideoTile::resizeEvent(QResizeEvent*)
{
    m_player->redraw();
}
