#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QWidget>

// The countdown pop-up of a host's forced exit: counts `forceexitsecond` of App down
// once a second, then closes the signalling channel and asks the app to exit. It is a
// window of its own, not a child of the classroom, so the exit comes even when the
// classroom has been left in the meantime.
class ForceExit : public QWidget {
    Q_OBJECT
public:
    static constexpr int popupWidth = 280;
    static constexpr int popupHeight = 140;

    explicit ForceExit(QWidget* parent = nullptr);

    // Opens the pop-up at the centre of the screen, not modal, and starts the countdown.
    // The title and message are not shown.
    void show(const QString& title, const QString& message);
    // {"action":"exit"}: exits at once, asks again 500 ms later and closes the pop-up.
    void communication(const QJsonObject& command);

    // Where the pop-up's top-left corner goes on a screen of this size.
    static QPoint centreOn(const QSize& screen);
    QString countdownText() const { return m_second.text(); }

private:
    void tick();

    QLabel m_second;
    QLabel m_message;
    QTimer m_countdown;
};
