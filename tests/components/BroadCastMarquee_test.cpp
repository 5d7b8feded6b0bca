#include "support/ScriptedHttpServer.h"
#include "support/Wait.h"

#include "classroom/RoomEntry.h"

#include "components/Notice/BroadCastMarquee.h"
#include "components/Notice/Notice.h"
#include "model/App.h"
#include "model/Model.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QJsonObject>
#include <QTimer>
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

    // The offsets of the next `count` ticks, each read as its tick happens: a busy
    // machine can let two ticks pass between two looks.
    QList<int> offsets(int count)
    {
        QList<int> seen;
        auto* timer = marquee.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        if (!timer) {
            ADD_FAILURE() << "the marquee owns no timer";
            return seen;
        }
        QObject recorder;
        // Connected after the marquee's own tick, so it reads the offset that tick left.
        QObject::connect(
            timer, &QTimer::timeout, &recorder, [&] { seen.append(marquee.offset()); });
        while (seen.size() < count) {
            const qsizetype had = seen.size();
            if (!waitUntil([&] { return seen.size() > had; }, 2000))
                break;
        }
        return seen.mid(0, count);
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

    // The marquee's own drawing on white, as it stands (no tick moves it meanwhile).
    QImage drawn()
    {
        QImage image(marquee.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        marquee.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
    // The columns that hold pixels of this hue: red, green or blue well above the others.
    static QList<int> columnsOf(const QImage& image, int channel)
    {
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb pixel = image.pixel(x, y);
                const int values[] = { qRed(pixel), qGreen(pixel), qBlue(pixel) };
                const int others = std::max(values[(channel + 1) % 3], values[(channel + 2) % 3]);
                if (values[channel] - others > 100) {
                    columns.append(x);
                    break;
                }
            }
        }
        return columns;
    }
    static bool hasInk(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }
    void freeze()
    {
        marquee.setBroadCastDeplay(3600 * 1000);
        marquee.setMarqueeWidth(marquee.width());
    }

    BroadCastMarquee marquee;
};

constexpr int red = 0;
constexpr int blue = 2;

TEST_F(BroadCastMarqueeTest, StyleSettersBuildOnTheStyleAndKeepWhatTheyDoNotSet)
{
    freeze();
    marquee.setBroadCastText("MMMM WWWW");
    EXPECT_TRUE(hasInk(drawn()));
    EXPECT_TRUE(columnsOf(drawn(), red).isEmpty());

    marquee.setColor(Qt::red);
    EXPECT_FALSE(columnsOf(drawn(), red).isEmpty());
    const int smallHeight = marquee.textHeight();
    marquee.setFontSize(20);
    EXPECT_GT(marquee.textHeight(), smallHeight);
    const int normalWidth = marquee.textWidth();
    marquee.setFontWeight(true);
    EXPECT_GT(marquee.textWidth(), normalWidth);
    const int largeHeight = marquee.textHeight();
    marquee.resize(marquee.width(), largeHeight);
    EXPECT_FALSE(columnsOf(drawn(), red).isEmpty()) << "the size and weight keep the colour";

    // A default format that sets only the slant leaves colour, size and weight alone.
    QTextCharFormat italic;
    italic.setFontItalic(true);
    marquee.setDefaultTextFormat(italic);
    EXPECT_EQ(marquee.textHeight(), largeHeight);
    EXPECT_FALSE(columnsOf(drawn(), red).isEmpty());
    EXPECT_TRUE(marquee.isRunning());

    // A new text takes the default format, without the formats of the previous text.
    marquee.setBroadCastText("MMMM WWWW");
    EXPECT_EQ(marquee.textHeight(), smallHeight);
    EXPECT_TRUE(columnsOf(drawn(), red).isEmpty());
    EXPECT_TRUE(hasInk(drawn()));
}

TEST_F(BroadCastMarqueeTest, ARangeFormatColoursOnlyItsCharacters)
{
    freeze();
    marquee.setBroadCastText("MMMMMMMM");
    QTextCharFormat blueText;
    blueText.setForeground(QColor(Qt::blue));
    marquee.setTextFormat(blueText, 0, 4);
    const QList<int> columns = columnsOf(drawn(), blue);
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_LT(columns.first(), 4);
    EXPECT_LE(columns.last(), marquee.textWidth() / 2 + 1);
    // The other half keeps the default colour.
    const QImage image = drawn();
    EXPECT_TRUE(hasInk(
        image.copy(marquee.textWidth() / 2 + 2, 0, marquee.textWidth() / 2 - 2, image.height())));

    // A colour for the whole text goes over the range, keeping the text's size.
    const int height = marquee.textHeight();
    marquee.setTextFormat(blueText);
    EXPECT_GT(columnsOf(drawn(), blue).last(), marquee.textWidth() / 2 + 1);
    EXPECT_EQ(marquee.textHeight(), height);
}

TEST_F(BroadCastMarqueeTest, TheDrawingIsTheTextMovedByTheOffset)
{
    marquee.setMarqueeWidth(300);
    marquee.setBroadCastText("MW MW MW MW MW MW MW MW");
    hover(true);
    const int before = marquee.offset();
    const QImage first = drawn();
    hover(false);
    ASSERT_TRUE(waitUntil([&] { return marquee.offset() >= before + 10; }, 5000));
    hover(true);
    const int shift = marquee.offset() - before;
    const QImage later = drawn();
    ASSERT_TRUE(hasInk(later));
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x + shift < first.width(); ++x)
            differing += later.pixel(x, y) != first.pixel(x + shift, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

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

TEST_F(BroadCastMarqueeTest, NoticeShowsTheRoomNoteAsPlainText)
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
    // The settings may come after the strip: it follows them, and a room entry clears them.
    App::roominfo = QJsonObject { { "note", "later" } };
    EXPECT_EQ(strip.marquee()->BroadCastText(), "later");
    App::roominfo = QJsonValue(QJsonValue::Null);
    EXPECT_EQ(strip.marquee()->BroadCastText(), "broadcast message");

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

TEST_F(BroadCastMarqueeTest, NoticeFollowsEachRoomEntryAndTakesOnlyTheLatestAnswer)
{
    ScriptedHttpServer server;
    ASSERT_TRUE(server.listenLocal());
    server.answer("/slow", R"({"body":{"note":"第一间"}})", 1500);
    server.answer("/quick", R"({"body":{"note":"第二间"}})");
    App::roominfo = QJsonObject { { "note", "上一间" } };
    Notice strip;
    EXPECT_EQ(strip.marquee()->BroadCastText(), "上一间");

    RoomEntry::requestRoomInfo(server.base() + "/slow");
    EXPECT_TRUE(App::roominfo->isNull());
    EXPECT_EQ(strip.marquee()->BroadCastText(), "broadcast message");
    RoomEntry::requestRoomInfo(server.base() + "/quick");
    ASSERT_TRUE(waitUntil([&] { return strip.marquee()->BroadCastText() == "第二间"; }));
    EXPECT_TRUE(strip.marquee()->isRunning());
    // The earlier entry's answer, when it comes, is not taken.
    EXPECT_FALSE(waitUntil([&] { return strip.marquee()->BroadCastText() != "第二间"; }, 4000));
    EXPECT_EQ(server.requestsTo("/slow").size(), 1);
}

} // namespace
