#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class ClassroomShell;

namespace Visitor {

// The visitor time limit: an invisible layer of the classroom. Once the signalling
// channel is first open, a participant who is a visitor (role "1") at that moment gets
// 600 seconds; then an alert tells so and the landing view replaces the classroom. Its
// timers belong to it, so they stop when the classroom is removed.
class index : public QWidget {
    Q_OBJECT
public:
    static constexpr int limitSeconds = 600;
    static constexpr int alertShownMs = 3000;
    static constexpr int landingDelayMs = 200;

    index(ClassroomShell& shell, QWidget* parent = nullptr);

    // Whole seconds since 1970; tests replace it.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    qint64 endtime = 0;
    qint64 currenttime = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void waitForConnection();
    void watchEnd();

    ClassroomShell& m_shell;
    std::function<qint64()> m_clock;
    QTimer jointimer;
    QTimer _timer;
    bool m_started = false;
};

} // namespace Visitor
