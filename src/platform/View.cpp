/*
 * Takes a view through activation, deactivation and removal, running the virtual hook before the
 * matching signal each time.
 */
#include "platform/View.h"

#include <QPlainTextEdit>

View::View(QWidget* parent)
    : QWidget(parent)
{
}

void View::keepTraceLog()
{
    if (m_log)
        return;
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("log");
    m_log->setReadOnly(true);
    m_log->hide();
}

void View::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (m_log)
        m_log->appendPlainText(active ? "activate" : "deactivate");
    if (active) {
        activated();
        emit viewActivated();
    } else {
        deactivated();
        emit viewDeactivated();
    }
}

void View::remove()
{
    // Does nothing when the view was already deactivated.
    setActive(false);
    removed();
    emit viewRemoved();
    // Cleared last, so that removed() can still use navigator().
    m_navigator = nullptr;
}
