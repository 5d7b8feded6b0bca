#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

// The hand icons of the classroom's toolbar: `handon` asks for the floor, `handoff`
// gives it back, and while a raised hand waits for the presenter, `handtime` counts
// the seconds down from `handtime` of App, after which the hand comes down by itself.
class HandRaiseControl : public QWidget {
    Q_OBJECT
public:
    explicit HandRaiseControl(QWidget* parent = nullptr);

    // The shell's `handup`: gives the floor back, asks for it, or raises the hand.
    void handup();
    // Stops a running countdown and sets `handtime` back to `handtime` of App.
    void stopCountdown();
    // Stops the countdown's timer and nothing else: the classroom is going away.
    void stopTicking() { m_timer.stop(); }
    // true: `handoff` shows (the participant has the floor); false: `handon`.
    void showFloor(bool hasFloor);

    int handtime() const { return m_handtime; }
    bool isCountingDown() const { return m_timer.isActive(); }

signals:
    // A tap on either icon.
    void tapped();
    void handtimeChanged(int handtime);

private:
    void countDown();
    void setHandtime(int seconds);

    QToolButton* m_handon;
    QToolButton* m_handoff;
    QLabel* m_handtimeLabel;
    QTimer m_timer;
    int m_handtime;
};
