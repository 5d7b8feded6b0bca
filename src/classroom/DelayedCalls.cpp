/*
 * Keeps one timer and one list entry for each armed call. A timeout and runAll both go through
 * run, which removes the entry first, so a call runs at most once.
 */
#include "classroom/DelayedCalls.h"

#include <QTimer>

#include <algorithm>

void DelayedCalls::after(int ms, std::function<void()> call, Qt::TimerType type)
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(type);
    connect(timer, &QTimer::timeout, this, [this, timer] { run(timer); });
    m_pending.push_back({ timer, QDeadlineTimer(ms, type), std::move(call) });
    timer->start(ms);
}

void DelayedCalls::runAll()
{
    for (int ran = 0; ran < kMaxRunAtOnce && !m_pending.empty(); ++ran) {
        // Searched anew in each round, since the call just run may have armed others.
        const auto earliest = std::min_element(m_pending.begin(), m_pending.end(),
            [](const Pending& a, const Pending& b) { return a.due < b.due; });
        run(earliest->timer);
    }
}

void DelayedCalls::run(QTimer* timer)
{
    const auto entry = std::find_if(m_pending.begin(), m_pending.end(),
        [timer](const Pending& pending) { return pending.timer == timer; });
    if (entry == m_pending.end())
        return;
    // Moved out and erased before it runs, because the call may arm another one and so move the
    // list's storage. The timer may be the sender of the current signal, hence deleteLater.
    std::function<void()> call = std::move(entry->call);
    m_pending.erase(entry);
    timer->stop();
    timer->deleteLater();
    call();
}
