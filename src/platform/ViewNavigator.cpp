/*
 * Keeps a stack of factory and view pairs and shows the top one. Each change of the stack goes
 * through navigate(), which edits the entries, has materialize() build the new top if needed and
 * hands views no longer held to dispose(). Requests that arrive meanwhile wait in m_pending.
 */
#include "platform/ViewNavigator.h"

#include <QStackedLayout>

namespace {
QPointer<ViewNavigator>& mainNavigator()
{
    static QPointer<ViewNavigator> navigator;
    return navigator;
}
} // namespace

ViewNavigator::ViewNavigator(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

ViewNavigator::~ViewNavigator()
{
    m_pending.clear();
    // A removal hook may ask for navigation; with the flag set it is queued and cannot change
    // m_entries during this loop.
    m_navigating = true;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (View* view = m_entries[i].view)
            view->remove();
    }
}

ViewNavigator* ViewNavigator::instance()
{
    return mainNavigator();
}

void ViewNavigator::setInstance(ViewNavigator* navigator)
{
    mainNavigator() = navigator;
}

View* ViewNavigator::activeView() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().view.data();
}

void ViewNavigator::push(ViewFactory factory)
{
    navigate([this, factory = std::move(factory)] { m_entries.append({ factory, nullptr }); });
}

void ViewNavigator::pop()
{
    navigate([this] {
        if (!m_entries.isEmpty())
            m_entries.removeLast();
    });
}

void ViewNavigator::popAll()
{
    navigate([this] { m_entries.clear(); });
}

void ViewNavigator::replace(ViewFactory factory)
{
    navigate([this, factory = std::move(factory)] {
        if (!m_entries.isEmpty())
            m_entries.removeLast();
        m_entries.append({ factory, nullptr });
    });
}

void ViewNavigator::setActive(bool active)
{
    m_active = active;
    if (View* view = activeView())
        view->setActive(active);
}

void ViewNavigator::navigate(const std::function<void()>& changeEntries)
{
    if (m_navigating) {
        m_pending.append([this, changeEntries] { navigate(changeEntries); });
        return;
    }
    m_navigating = true;

    // Remembered before the change, because removed entries take their pointers with them. A view
    // deleted by a hook becomes null here.
    QList<QPointer<View>> before;
    for (const Entry& entry : std::as_const(m_entries))
        before.append(entry.view);
    if (View* leaving = activeView())
        leaving->setActive(false);

    changeEntries();

    View* next = nullptr;
    // An entry whose factory gives no view is dropped and the one below is tried. With A, B and a
    // failing C, C goes and B is shown.
    while (!m_entries.isEmpty() && !(next = materialize(m_entries.last())))
        m_entries.removeLast();
    if (next)
        m_layout->setCurrentWidget(next);

    // Views that left the stack, and covered ones that do not survive, top one first.
    QList<View*> kept;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        View* view = m_entries[i].view;
        // Only the pointer is cleared: the entry keeps its factory and its place, and the view is
        // disposed of below through `before`.
        if (view && view != next && view->destructionPolicy() == View::DestructionPolicy::Auto)
            m_entries[i].view = nullptr;
        else if (view)
            kept.append(view);
    }
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        if (before[i] && !kept.contains(before[i].data()))
            dispose(before[i]);
    }

    if (next && m_active)
        next->setActive(true);
    m_navigating = false;
    emit activeViewChanged(next);

    // One request is taken here; its own navigate() takes the next at its end, so they run in
    // order.
    if (!m_pending.isEmpty())
        m_pending.takeFirst()();
}

View* ViewNavigator::materialize(Entry& entry)
{
    if (!entry.view) {
        entry.view = entry.factory ? entry.factory() : nullptr;
        if (!entry.view)
            return nullptr;
        entry.view->m_navigator = this;
        m_layout->addWidget(entry.view);
    }
    return entry.view;
}

void ViewNavigator::dispose(View* view)
{
    view->remove();
    m_layout->removeWidget(view);
    view->hide();
    // Deletion waits for the event loop, since the navigation may have been started by this view's
    // own code.
    view->deleteLater();
}
