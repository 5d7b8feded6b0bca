#pragma once

#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

using ViewFactory = std::function<View*()>;

// The application's stack of views. Only the top view is shown; a covered view whose
// destruction policy is Auto is destroyed and is made again from its factory when the
// stack shows it again. Navigation happens at once: when push, pop, popAll or replace
// returns, the old view has been told it is removed (and is deleted on the next turn of
// the event loop) and the new top view is active.
//
// Order of one navigation: the active view is deactivated; the new top view is made and
// shown; views that left the stack or are covered and do not survive are removed, the
// top one first; the new top view is activated. So a view that is removed (for instance
// the classroom shell closing its connection) has finished before its successor starts.
class ViewNavigator : public QWidget {
    Q_OBJECT
public:
    explicit ViewNavigator(QWidget* parent = nullptr);
    ~ViewNavigator() override;

    void push(ViewFactory factory);
    template <typename T> void push()
    {
        push([] { return new T; });
    }
    // Takes the top view away and shows the one below it.
    void pop();
    // Takes every view away; the stack is empty afterwards.
    void popAll();
    // Puts a new view in place of the top one.
    void replace(ViewFactory factory);

    // The top view, or null when the stack is empty.
    View* activeView() const;
    int length() const { return int(m_entries.size()); }

    // A navigator that is not shown (a tab of the classroom that is not selected) keeps
    // its views but its top view is not active.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The application's main view stack, over whose active view pop-ups open.
    static ViewNavigator* instance();
    static void setInstance(ViewNavigator* navigator);

signals:
    void activeViewChanged(View* view);

private:
    struct Entry {
        ViewFactory factory;
        QPointer<View> view;
    };

    void navigate(const std::function<void()>& changeEntries);
    View* materialize(Entry& entry);
    void dispose(View* view);

    QStackedLayout* m_layout;
    QList<Entry> m_entries;
    bool m_active = true;
    bool m_navigating = false;
    // Navigation asked for while another one runs (from a view's hooks) follows it.
    QList<std::function<void()>> m_pending;
};
