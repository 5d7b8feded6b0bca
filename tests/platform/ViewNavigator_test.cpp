/*
 * Pins down the order in which a stack of views is made, activated, covered, removed and deleted.
 * Factories hand the navigator views that write each of these moments into a journal, and the
 * tests compare that journal with an exact list after every step. Deletion is deferred to the
 * event loop, so take() delivers the pending deletions before it returns and empties the journal.
 * A changed order of entries is therefore a change in behaviour, even when the same views end up
 * on the stack.
 */
#include "platform/ViewNavigator.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A view that writes what happens to it into a shared journal.
class JournalView : public View {
public:
    JournalView(QString name, QStringList& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
        m_journal << m_name + " made";
    }
    ~JournalView() override { m_journal << m_name + " deleted"; }

    // Lets a test navigate from inside the activation hook; it may stay empty.
    std::function<void()> onActivated;

protected:
    void activated() override
    {
        m_journal << m_name + " activated";
        if (onActivated)
            onActivated();
    }
    void deactivated() override { m_journal << m_name + " deactivated"; }
    void removed() override { m_journal << m_name + " removed"; }

private:
    QString m_name;
    QStringList& m_journal;
};

class ViewNavigatorTest : public ::testing::Test {
protected:
    ViewFactory view(
        const QString& name, View::DestructionPolicy policy = View::DestructionPolicy::Auto)
    {
        // Name and policy are captured by value because the navigator keeps the factory and calls
        // it again when a destroyed view comes back to the top.
        return [this, name, policy] {
            auto* made = new JournalView(name, journal);
            made->setDestructionPolicy(policy);
            return made;
        };
    }
    // What happened since the last call, including deletions on the next event-loop turn.
    QStringList take()
    {
        // No event loop runs in these tests, so deleteLater() would otherwise have no effect
        // before the journal is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::exchange(journal, {});
    }

    // Declared before the navigator and so destroyed after it: views that die with the navigator
    // still write their last entries here.
    QStringList journal;
    ViewNavigator navigator;
};

TEST_F(ViewNavigatorTest, PushDestroysTheCoveredViewAndPopMakesItAgain)
{
    navigator.show();
    navigator.push(view("landing"));
    EXPECT_EQ(take(), QStringList({ "landing made", "landing activated" }));

    navigator.push(view("shell"));
    // The covered view is gone before the new one starts, so the new one finds nothing
    // of it (the shell's connection, for instance) still running.
    EXPECT_EQ(take(),
        QStringList({ "landing deactivated", "shell made", "landing removed", "shell activated",
            "landing deleted" }));
    EXPECT_EQ(navigator.length(), 2);
    ASSERT_TRUE(navigator.activeView());
    EXPECT_TRUE(navigator.activeView()->isVisible());

    navigator.pop();
    EXPECT_EQ(take(),
        QStringList({ "shell deactivated", "landing made", "shell removed", "landing activated",
            "shell deleted" }));
    EXPECT_EQ(navigator.length(), 1);
}

TEST_F(ViewNavigatorTest, AViewThatSurvivesIsKeptHiddenWhileCovered)
{
    navigator.show();
    navigator.push(view("update", View::DestructionPolicy::Never));
    // A guarded pointer, which turns null if the view is deleted after all.
    QPointer<View> update = navigator.activeView();
    navigator.push(view("shell"));
    take();
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->isVisible());
    EXPECT_FALSE(update->isActive());

    navigator.pop();
    // There is no "update made" entry, since the kept object is activated again instead of being
    // built anew.
    EXPECT_EQ(take(),
        QStringList({ "shell deactivated", "shell removed", "update activated", "shell deleted" }));
    EXPECT_EQ(navigator.activeView(), update.data());
    EXPECT_TRUE(update->isVisible());
}

TEST_F(ViewNavigatorTest, PopAllThenPushStartsAFreshStack)
{
    navigator.push(view("a"));
    navigator.push(view("b", View::DestructionPolicy::Never));
    navigator.push(view("c"));
    take();

    navigator.popAll();
    // Only c was active, so only c is deactivated. The view a has no entries because it was
    // already destroyed when b covered it, while b was kept and has to be removed now.
    EXPECT_EQ(take(),
        QStringList({ "c deactivated", "c removed", "b removed", "c deleted", "b deleted" }));
    EXPECT_EQ(navigator.length(), 0);
    EXPECT_EQ(navigator.activeView(), nullptr);

    navigator.push(view("landing"));
    EXPECT_EQ(take(), QStringList({ "landing made", "landing activated" }));
    EXPECT_EQ(navigator.length(), 1);
}

TEST_F(ViewNavigatorTest, ReplaceSwapsTheTopView)
{
    navigator.push(view("a"));
    navigator.push(view("b"));
    take();
    navigator.replace(view("c"));
    EXPECT_EQ(take(),
        QStringList({ "b deactivated", "c made", "b removed", "c activated", "b deleted" }));
    // The stack is a, c after the replacement, so popping c brings back a and not b.
    navigator.pop();
    EXPECT_EQ(take(),
        QStringList({ "c deactivated", "a made", "c removed", "a activated", "c deleted" }));
}

TEST_F(ViewNavigatorTest, NavigationFromAViewsHookFollowsTheRunningOne)
{
    navigator.push(view("a"));
    take();
    bool pushedOnce = false;
    navigator.push([&] {
        auto* b = new JournalView("b", journal);
        b->onActivated = [&] {
            // The flag limits this to one push, even if b is activated again later.
            if (!std::exchange(pushedOnce, true))
                navigator.push(view("c"));
        };
        return b;
    });
    // Both deletions come last because no event-loop turn passes between the two pushes; a and b
    // are removed well before that.
    EXPECT_EQ(take(),
        QStringList({ "a deactivated", "b made", "a removed", "b activated", "b deactivated",
            "c made", "b removed", "c activated", "a deleted", "b deleted" }));
    EXPECT_EQ(navigator.length(), 3);
}

TEST_F(ViewNavigatorTest, AnInactiveNavigatorKeepsItsTopViewInactive)
{
    navigator.push(view("tab"));
    take();
    navigator.setActive(false);
    EXPECT_EQ(take(), QStringList({ "tab deactivated" }));
    navigator.push(view("next"));
    // Neither "tab deactivated" nor "next activated" appears: tab was already inactive, and next
    // has to wait until the navigator is active again.
    EXPECT_EQ(take(), QStringList({ "next made", "tab removed", "tab deleted" }));
    navigator.setActive(true);
    EXPECT_EQ(take(), QStringList({ "next activated" }));
}

TEST_F(ViewNavigatorTest, ViewsKnowTheirNavigatorAndAnnounceTheirMoments)
{
    navigator.push(view("a"));
    View* a = navigator.activeView();
    EXPECT_EQ(a->navigator(), &navigator);
    int removedSignals = 0;
    QObject::connect(a, &View::viewRemoved, [&] { ++removedSignals; });
    navigator.pop();
    EXPECT_EQ(removedSignals, 1);
    navigator.pop(); // an empty stack stays empty
    EXPECT_EQ(navigator.length(), 0);
}

// Uses no fixture because the navigator must be destroyed inside the test while the journal lives
// on.
TEST(ViewNavigatorLifetime, DestroyingTheNavigatorRemovesItsViews)
{
    QStringList journal;
    {
        ViewNavigator navigator;
        navigator.push([&] { return new JournalView("a", journal); });
        navigator.push([&] {
            auto* b = new JournalView("b", journal);
            b->setDestructionPolicy(View::DestructionPolicy::Never);
            return b;
        });
        navigator.push([&] { return new JournalView("c", journal); });
        journal.clear();
    }
    // The view a was removed when b covered it, an entry that clear() dropped, but its deferred
    // deletion never ran. It therefore goes together with the others when the navigator is
    // destroyed, without any event-loop turn.
    EXPECT_EQ(journal,
        QStringList(
            { "c deactivated", "c removed", "b removed", "a deleted", "b deleted", "c deleted" }));
}

} // namespace
