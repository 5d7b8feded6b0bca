#pragma once

#include "classroom/PlayerRecords.h"
#include "components/Player/Player.h"

#include <QWidget>

// A group named after one participant (or a copy of one) holding the Player that plays
// it, at the group's size. Deleting the tile ends its Player.
class VideoTile : public QWidget {
    Q_OBJECT
public:
    VideoTile(const QString& id, const PlayerRecords& records, QSize size, QWidget* parent,
        Player::Source source = Player::Source::Participant);

    const QString& id() const { return m_id; }
    Player* player() const { return m_player; }
    // The volume its records asked for; the Player's own may be lower while the
    // participant is heard elsewhere.
    int tileVolume() const { return m_tileVolume; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_id;
    Player* m_player;
    int m_tileVolume;
};
