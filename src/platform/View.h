#pragma once

#include <QWidget>

class QPlainTextEdit;
class ViewNavigator;

// A screen of the application's view stack. The navigator tells it when it becomes the
// active view, when it stops being one, and when it leaves the stack for good.
class View : public QWidget {
    Q_OBJECT
public:
    // Auto: destroyed whenever another view is pushed over it, and made again from its
    // factory when the stack shows it again. Never: kept, hidden, while covered.
    enum class DestructionPolicy { Auto, Never };

    explicit View(QWidget* parent = nullptr);

    DestructionPolicy destructionPolicy() const { return m_destructionPolicy; }
    void setDestructionPolicy(DestructionPolicy policy) { m_destructionPolicy = policy; }

    // The stack that holds the view; null until it is pushed.
    ViewNavigator* navigator() const { return m_navigator; }
    bool isActive() const { return m_active; }

signals:
    void viewActivated();
    void viewDeactivated();
    // The view is leaving its stack (popped, covered, or the stack is cleared); it is
    // deleted on the next turn of the event loop.
    void viewRemoved();

protected:
    // A hidden, read-only text `log` that records each activation and deactivation, for
    // looking into a running view.
    void keepTraceLog();

    virtual void activated() { }
    virtual void deactivated() { }
    virtual void removed() { }

private:
    friend class ViewNavigator;
    void setActive(bool active);
    void remove();

    ViewNavigator* m_navigator = nullptr;
    QPlainTextEdit* m_log = nullptr;
    DestructionPolicy m_destructionPolicy = DestructionPolicy::Auto;
    bool m_active = false;
};
