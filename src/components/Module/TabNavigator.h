#pragma once

#include "platform/ViewNavigator.h"

#include <QList>
#include <QWidget>

class QStackedLayout;

// The classroom's tabs: each tab is a view stack whose first view is made the first time
// the tab is selected, and kept from then on. There is no tab bar; the shell's own tab
// switcher selects the tabs. Only the selected tab's stack is active.
class TabNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TabNavigator(QWidget* parent = nullptr);

    void addTab(const QString& name, ViewFactory firstView);
    int count() const { return int(m_tabs.size()); }
    int selectedIndex() const { return m_selected; }
    // Builds the tab when it has not been built yet; an index out of range is ignored.
    void setSelectedIndex(int index);

    // The stack of a tab, or null while the tab has never been built.
    ViewNavigator* stack(int index) const;
    // The active view of a built tab, or null.
    View* activeView(int index) const;
    QString tabName(int index) const { return m_tabs.value(index).name; }

    // Makes the selected tab's stack active or inactive along with the view holding it.
    void setActive(bool active);

signals:
    void changed(int index);

private:
    struct Tab {
        QString name;
        ViewFactory firstView;
        ViewNavigator* stack = nullptr;
    };

    QStackedLayout* m_layout;
    QList<Tab> m_tabs;
    int m_selected = -1;
    bool m_active = true;
};
