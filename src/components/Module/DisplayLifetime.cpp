/*
 * Watches a widget through an event filter and turns its events into two signals. The filter
 * returns false throughout, so the widget still gets its events; firstShown comes once, removed at
 * each loss of the parent.
 */
#include "DisplayLifetime.h"

#include <QEvent>
#include <QWidget>

DisplayLifetime::DisplayLifetime(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
    , m_parented(widget->parentWidget() != nullptr)
{
    widget->installEventFilter(this);
}

bool DisplayLifetime::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        emit firstShown();
    } else if (event->type() == QEvent::ParentChange) {
        if (m_widget->parentWidget())
            m_parented = true;
        else if (m_parented)
            emit removed();
    }
    return false;
}
