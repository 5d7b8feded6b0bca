/*
 * Clicks the title bar buttons of a pane inside a parent widget and checks its geometry, its
 * status and which buttons show. Minimising or maximising saves the geometry and restoring puts it
 * back, while closing hides the pane and sets the status to Normal. Further tests cover the
 * signals, the stacking order and what the title bar holds. They all start from the same fixture,
 * a 400 by 300 pane in a shown parent of 1000 by 700.
 */
#include "components/superwindow/IntelligentTitleWindow.h"
#include "components/superwindow/TitleWindowButton.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Buttons {
    bool min, max, restore, close;
    bool operator==(const Buttons&) const = default;
};

// Asks relative to the pane, so the answer holds even after close has hidden the pane itself.
Buttons buttonsOf(IntelligentTitleWindow& pane)
{
    return { pane.btnMin()->isVisibleTo(&pane), pane.btnMax()->isVisibleTo(&pane),
        pane.btnRestore()->isVisibleTo(&pane), pane.btnClose()->isVisibleTo(&pane) };
}

class TitleWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(1000, 700);
        pane.setGeometry(100, 80, 400, 300);
        parent.show();
    }

    // Declared before the pane, so the pane is destroyed first and takes itself off the parent's
    // child list; the other way round, the parent would delete a member.
    QWidget parent;
    IntelligentTitleWindow pane { &parent };
};

TEST_F(TitleWindowTest, MinimiseLeavesAStripInTheBottomLeftCorner)
{
    ASSERT_EQ(pane.titleArea()->height(), 30);
    pane.btnMin()->click();
    // The strip sits on the parent's bottom edge: 700 - 32 = 668 is its top.
    EXPECT_EQ(pane.geometry(), QRect(0, 700 - 32, 201, 32));
    EXPECT_FALSE(pane.content()->isVisibleTo(&pane));
    EXPECT_EQ(pane.theStatus(), IntelligentTitleWindow::Minimized);
    EXPECT_EQ(buttonsOf(pane), (Buttons { false, false, true, true }));

    // A click sent by code restores even while the button is hidden.
    pane.btnRestore()->hide();
    pane.btnRestore()->click();
    EXPECT_EQ(pane.geometry(), QRect(100, 80, 400, 300));
    EXPECT_TRUE(pane.content()->isVisibleTo(&pane));
    EXPECT_EQ(pane.theStatus(), IntelligentTitleWindow::Normal);
    EXPECT_EQ(buttonsOf(pane), (Buttons { true, true, false, true }));
}

TEST_F(TitleWindowTest, MaximiseTakesTheParentsSizeOfThatMoment)
{
    pane.btnMax()->click();
    EXPECT_EQ(pane.geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(pane.theStatus(), IntelligentTitleWindow::Maximized);
    EXPECT_EQ(buttonsOf(pane), (Buttons { false, false, true, true }));
    parent.resize(1200, 800);
    EXPECT_EQ(pane.size(), QSize(1000, 700));
    pane.btnRestore()->click();
    EXPECT_EQ(pane.geometry(), QRect(100, 80, 400, 300));
}

TEST_F(TitleWindowTest, RestoreBeforeAnySaveKeepsTheGeometry)
{
    pane.btnRestore()->click();
    EXPECT_EQ(pane.geometry(), QRect(100, 80, 400, 300));
    EXPECT_EQ(pane.theStatus(), IntelligentTitleWindow::Normal);
}

TEST_F(TitleWindowTest, CloseHidesAndResetsOnlyItsButtons)
{
    // Minimised first, so that close has a strip and hidden content to leave behind.
    pane.btnMin()->click();
    pane.btnClose()->click();
    EXPECT_FALSE(pane.isVisibleTo(&parent));
    EXPECT_EQ(pane.theStatus(), IntelligentTitleWindow::Normal);
    // Neither the strip's geometry, nor the hidden content, nor btnMin come back.
    EXPECT_EQ(pane.size(), QSize(201, 32));
    EXPECT_FALSE(pane.content()->isVisibleTo(&pane));
    EXPECT_EQ(buttonsOf(pane), (Buttons { false, true, false, true }));
}

TEST_F(TitleWindowTest, EventsSeeTheStatusOfTheirMoment)
{
    QList<std::pair<QString, int>> seen;
    // name is copied because the outer call has ended by the time the inner lambda runs.
    const auto record = [&](const char* name) {
        return [&, name] { seen.append({ name, pane.theStatus() }); };
    };
    QObject::connect(&pane, &IntelligentTitleWindow::myMin, &pane, record("min"));
    QObject::connect(&pane, &IntelligentTitleWindow::myMax, &pane, record("max"));
    QObject::connect(&pane, &IntelligentTitleWindow::myRestore, &pane, record("restore"));
    QObject::connect(&pane, &IntelligentTitleWindow::myClose, &pane, record("close"));
    pane.btnMin()->click();
    pane.btnRestore()->click();
    pane.btnMax()->click();
    pane.btnClose()->click();
    // Handlers run at the moment of the emit, so these numbers fix the order of signal and status
    // change: restore sees 2, the other three see 0.
    const QList<std::pair<QString, int>> expected { { "min", 0 }, { "restore", 2 }, { "max", 0 },
        { "close", 0 } };
    EXPECT_EQ(seen, expected);
}

TEST_F(TitleWindowTest, PressBringsAPaneAboveAnOverlappingOne)
{
    IntelligentTitleWindow other(&parent);
    other.setGeometry(150, 100, 400, 300);
    other.show();
    // The later sibling lies on top, and (300, 250) is inside both: the pane covers x 100 to 499,
    // the other 150 to 549.
    ASSERT_EQ(parent.childAt(300, 250), other.content());
    QTest::mousePress(pane.content(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent.childAt(300, 250), pane.content());
}

TEST_F(TitleWindowTest, TitleIconMovesTheTitleAndTitleBarContentIsAppended)
{
    pane.setTitle("点名");
    auto* first = new QLabel("a");
    auto* second = new QLabel("b");
    // The labels have no parent until now; the title bar takes them over and will delete them.
    pane.setTitleBarContent({ first, second });
    EXPECT_EQ(first->parentWidget(), pane.titleBar());
    EXPECT_LT(
        pane.titleBar()->layout()->indexOf(first), pane.titleBar()->layout()->indexOf(second));

    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    const QString path = QDir::temp().filePath("vantorix-titleicon.png");
    icon.save(path);
    pane.setTitleicon(path);
    EXPECT_TRUE(pane.titleIconPart()->isVisibleTo(&pane));
    const auto labels
        = pane.titleArea()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The title is found by its text, as the title area may hold other labels.
    const auto text = std::find_if(labels.begin(), labels.end(),
        [](QLabel* label) { return label->text() == QString("点名"); });
    ASSERT_NE(text, labels.end());
    EXPECT_EQ((*text)->x(), 35);
}

} // namespace
