/*
 * Keeps one view stack per tab and builds it on first selection, so addTab merely stores the
 * factory. Selecting a tab silences the old stack, shows the new one and then announces the
 * change.
 */
#include "components/Module/TabNavigator.h"

#include <QStackedLayout>

TabNavigator::TabNavigator(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    setObjectName("tabNavigator");
}

void TabNavigator::addTab(const QString& name, ViewFactory firstView)
{
    m_tabs.append({ name, std::move(firstView), nullptr });
}

void TabNavigator::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selected)
        return;
    // Before the first selection m_selected is -1, so stack gives null and nothing is deactivated.
    if (ViewNavigator* previous = stack(m_selected))
        previous->setActive(false);
    Tab& tab = m_tabs[index];
    if (!tab.stack) {
        tab.stack = new ViewNavigator(this);
        tab.stack->setObjectName(tab.name);
        // The first view is pushed onto an inactive stack; it becomes active below, once its tab
        // is the current one, and only if the navigator itself is active.
        tab.stack->setActive(false);
        m_layout->addWidget(tab.stack);
        tab.stack->push(tab.firstView);
    }
    m_selected = index;
    m_layout->setCurrentWidget(tab.stack);
    tab.stack->setActive(m_active);
    emit changed(index);
}

ViewNavigator* TabNavigator::stack(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index].stack : nullptr;
}

View* TabNavigator::activeView(int index) const
{
    ViewNavigator* tab = stack(index);
    return tab ? tab->activeView() : nullptr;
}

void TabNavigator::setActive(bool active)
{
    m_active = active;
    if (ViewNavigator* tab = stack(m_selected))
        tab->setActive(active);
}
