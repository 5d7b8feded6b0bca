#pragma once

#include <QWidget>

class BroadCastMarquee;

// The room notice strip: the room's note from the room settings, running through a
// marquee as wide as the strip. It follows the settings: the room's answer may come
// after the strip is made, and a new room entry clears the previous room's.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent = nullptr);

    BroadCastMarquee* marquee() const { return m_marquee; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRoomNote();

    QWidget* m_group;
    BroadCastMarquee* m_marquee;
};
