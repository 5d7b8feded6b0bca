#include "support/Wait.h"

#include "components/Notice/BroadCastMarquee.h"
#include "components/Notice/Notice.h"
#include "model/App.h"
#include "model/Model.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QJsonObject>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

class BroadCastMarqueeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        marquee.setBroadCastDeplay(10);
        // Away from the pointer, which would pause it.
        marquee.setGeometry(400, 400, 300, 20);
        marquee.show();
    }
    void TearDown() override { Model::resetForTests(); }

    // The offsets of the next `count` ticks.
    QList<int> offsets(int count)
    {
        QList<int> seen;
        int last = marquee.offset();
        while (seen.size() < count) {
            if (!waitUntil([&] { return marquee.offset() != last; }, 2000))
                break;
            last = marquee.offset();
            seen.append(last);
        }
        return seen;
    }
    void hover(bool over)
    {
        if (over) {
            QEnterEvent event({ 1, 1 }, { 1, 1 }, { 1, 1 });
            QCoreApplication::sendEvent(&marquee, &event);
        } else {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(&marquee, &event);
        }
    }

    BroadCastMarquee marquee;
};

TEST_F(BroadCastMarqueeTest, RunsOutLeftAndComesBackFromTheRightEdge)
{
    EXPECT_EQ(marquee.BroadCastText(), "broadcast message");
    EXPECT_TRUE(marquee.isRunning());
    marquee.setMarqueeWidth(300);
    marquee.setBroadCastText("<b>notice</b> 公告");
    const int width = marquee.textWidth();
    ASSERT_GT(width, 0);
    const int steps = width / 5 + 3;
    const QList<int> seen = offsets(steps);
    ASSERT_EQ(seen.size(), steps);
    // 5, 10, ... while the offset is at most the text's width, then -300, then up again.
    int expected = 0;
    for (int i = 0; i < steps; ++i) {
        expected = expected <= width ? expected + 5 : -300;
        EXPECT_EQ(seen.at(i), expected) << i;
    }
    EXPECT_TRUE(seen.contains(-300));
}

TEST_F(BroadCastMarqueeTest, OtherDirectionsRunBackToZero)
{
    marquee.setMarqueeWidth(300);
    marquee.setBroadCastText("ab");
    marquee.setDirection("LEFT");
    EXPECT_GT(offsets(1).value(0), 0);
    marquee.setBroadCastText("ab");
    const int width = marquee.textWidth();
    marquee.setDirection("right");
    const int from = marquee.offset();
    const QList<int> seen = offsets(int((width + from) / 5) + 4);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), from - 5);
    EXPECT_TRUE(seen.contains(0));
    for (int value : seen)
        EXPECT_LE(value, from);
}

TEST_F(BroadCastMarqueeTest, PausesUnderThePointerAndKeepsItsOffset)
{
    marquee.setMarqueeWidth(300);
    marquee.setBroadCastText("a notice");
    offsets(3);
    hover(true);
    EXPECT_FALSE(marquee.isRunning());
    const int paused = marquee.offset();
    // A new text restarts the scroll at the same offset, pointer or not.
    marquee.setBroadCastText("another notice");
    EXPECT_TRUE(marquee.isRunning());
    EXPECT_EQ(marquee.offset(), paused);
    hover(false);
    EXPECT_TRUE(marquee.isRunning());

    // An empty text stops it for good.
    marquee.setBroadCastText("");
    EXPECT_FALSE(marquee.isRunning());
    EXPECT_EQ(marquee.BroadCastText(), "");
    hover(true);
    hover(false);
    EXPECT_FALSE(marquee.isRunning());

    // A width change restarts from the current offset; the wrap uses the new width.
    marquee.setBroadCastText("ab");
    marquee.setMarqueeWidth(120);
    // Waited for rather than sampled tick by tick: a loaded machine may start the new
    // width from an offset far below the wrap.
    EXPECT_TRUE(waitUntil([&] { return marquee.offset() == -120; }, 15000));
}

TEST_F(BroadCastMarqueeTest, NoticeShowsTheRoomNoteOnceAsPlainText)
{
    {
        Notice strip;
        EXPECT_EQ(strip.marquee()->BroadCastText(), "broadcast message");
    }
    App::roominfo = QJsonObject { { "autoMic", "0" } };
    {
        Notice strip;
        EXPECT_EQ(strip.marquee()->BroadCastText(), "broadcast message");
    }
    App::roominfo = QJsonObject { { "note", "<i>欢迎</i>\n第二行" } };
    Notice strip;
    EXPECT_EQ(strip.marquee()->BroadCastText(), "<i>欢迎</i>\n第二行");
    App::roominfo = QJsonObject { { "note", "later" } };
    EXPECT_EQ(strip.marquee()->BroadCastText(), "<i>欢迎</i>\n第二行");

    App::roominfo = QJsonObject { { "note", "" } };
    Notice empty;
    EXPECT_FALSE(empty.marquee()->isRunning());

    // A notice of a megabyte is kept but only its start is laid out.
    App::roominfo = QJsonObject { { "note", QString(1 << 20, u'公') } };
    Notice huge;
    huge.resize(800, 28);
    EXPECT_EQ(huge.marquee()->BroadCastText().size(), 1 << 20);
    EXPECT_TRUE(huge.marquee()->isRunning());
}

} // namespace
