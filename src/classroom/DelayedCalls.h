#pragma once

#include <QDeadlineTimer>
#include <QObject>

#include <functional>
#include <vector>

class QTimer;

// The one-shot delays of an owner (whose member or child this is): each pending call is
// a single-shot timer of this object, so what has not run yet ends with the owner. `runAll` runs
// what is pending at once, earliest first, as if its time had come: the clock that tests and the
// fuzz target advance, so that delayed code is reached without waiting.
class DelayedCalls : public QObject {
    Q_OBJECT
public:
    // Calls armed by calls that `runAll` runs are run too, up to this many in all.
    static constexpr int kMaxRunAtOnce = 64;

    using QObject::QObject;

    void after(int ms, std::function<void()> call, Qt::TimerType type = Qt::CoarseTimer);
    int pending() const { return int(m_pending.size()); }
    void runAll();

private:
    struct Pending {
        QTimer* timer;
        QDeadlineTimer due;
        std::function<void()> call;
    };
    // Takes the entry of the timer out of the list and calls it.
    void run(QTimer* timer);

    std::vector<Pending> m_pending;
};
