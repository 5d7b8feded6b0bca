/*
 * Writes the current milliseconds as a decimal string, asking the installed clock function if
 * there is one and the system clock otherwise.
 */
#include "classroom/WhiteboardClock.h"

#include <QDateTime>

std::function<qint64()>& WhiteboardClock::clock()
{
    static std::function<qint64()> current;
    return current;
}

QString WhiteboardClock::name()
{
    const qint64 now = clock() ? clock()() : QDateTime::currentMSecsSinceEpoch();
    return QString::number(now);
}

void WhiteboardClock::install(std::function<qint64()> installed)
{
    clock() = std::move(installed);
}
