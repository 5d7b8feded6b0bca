#pragma once

#include <QWidget>

class BroadCastMarquee;

// The room notice strip: the room's note, read once from the room settings when the
// strip is made, running through a marquee as wide as the strip.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent = nullptr);

    BroadCastMarquee* marquee() const { return m_marquee; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_group;
    BroadCastMarquee* m_marquee;
};
