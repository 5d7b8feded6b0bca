#include "platform/View.h"

View::View(QWidget* parent)
    : QWidget(parent)
{
}

void View::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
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
    setActive(false);
    removed();
    emit viewRemoved();
    m_navigator = nullptr;
}
