#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/WhiteboardHarness.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/Whiteboard/WhiteboardShape.h"
#include "components/Whiteboard/WhiteboardTextBox.h"
#include "components/Whiteboard/WhiteboardTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using testsupport::runEventLoop;

namespace {

// One step of a gesture. A list of them is a whole press-move-release sequence, in canvas
// coordinates.
struct Pointer {
    enum Kind { Down, Move, Up } kind;
    QPointF at;
};

// Only the alpha differs between the tools: line and arrow send 0.8, the closed shapes and the
// pencil send 1.
QJsonObject style(double alpha)
{
    return { { "thickness", 3 }, { "color", 16711680 }, { "alpha", alpha } };
}
const QJsonObject fill { { "color", 16776960 }, { "alpha", 0.8 } };

// The same four keys serve two meanings. Shapes put a signed size in width and height, while line
// and arrow put their end point there: a line from (5, 6) to (70, 80) is four(5, 6, 70, 80).
QJsonObject four(double x, double y, double width, double height)
{
    return { { "x", x }, { "y", y }, { "width", width }, { "height", height } };
}

// The panel picks tools by position, so the key is looked up in the shared list. A misspelt key
// would give -1.
int toolIndex(const QString& key)
{
    return int(WhiteboardTools::keys().indexOf(key));
}

// Calls the canvas directly, with no event loop in between, so the whole gesture has been handled
// when this returns.
void play(WhiteboardCanvas& canvas, const QList<Pointer>& pointers)
{
    for (const Pointer& pointer : pointers) {
        if (pointer.kind == Pointer::Down)
            canvas.pressAt(pointer.at);
        else if (pointer.kind == Pointer::Move)
            canvas.moveAt(pointer.at);
        else
            canvas.releaseAt(pointer.at);
    }
}

// Object names travel as decimal text. Objects drawn one after the other count up from this one.
const QString firstName = QString::number(WhiteboardHarness::firstName);

} // namespace

// Every drawing tool's message, field by field, for pointer events at canvas coordinates.
TEST(WhiteboardTools, EachToolSendsItsObjectFieldByField)
{
    // One tool with its gesture, the message expected from it and the object count, which tells a
    // drawn result from one that was only sent.
    struct Case {
        const char* key;
        QList<Pointer> pointers;
        QJsonObject expected;
        // What the canvas holds afterwards, the object included.
        int objects;
    };
    const QString name = firstName;
    // Sizes are release minus press and keep their sign: from (100, 100) to (40, 70) gives -60 and
    // -30, and the move between plays no part. The yuan drag of 30.6 across and 10 up gives 30 and
    // -30: equal sides, each with the sign of its own direction, without the fraction. The pencil
    // path holds the press and the moves but not the release at (9, 9).
    const QList<Case> cases {
        { "juxing",
            { { Pointer::Down, { 100, 100 } }, { Pointer::Move, { 60, 80 } },
                { Pointer::Up, { 40, 70 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardRectang" },
                { "drawrect", four(100, 100, -60, -30) }, { "linestyle", style(1) },
                { "beginfill", fill } },
            1 },
        { "tuoyuan", { { Pointer::Down, { 10, 20 } }, { Pointer::Up, { 50, 80.5 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardEllipse" },
                { "drawellipse", four(10, 20, 40, 60.5) }, { "linestyle", style(1) },
                { "beginfill", fill } },
            1 },
        { "yuan", { { Pointer::Down, { 10, 10 } }, { Pointer::Up, { 40.6, 0 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardCycle" },
                { "drawellipse", four(10, 10, 30, -30) }, { "linestyle", style(1) },
                { "beginfill", fill } },
            1 },
        { "line",
            { { Pointer::Down, { 5, 6 } }, { Pointer::Move, { 7, 8 } },
                { Pointer::Up, { 70, 80 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardStraightLine" },
                { "drawarrow", four(5, 6, 70, 80) }, { "linestyle", style(0.8) },
                { "beginfill", fill } },
            1 },
        { "arrow", { { Pointer::Down, { 0, 0 } }, { Pointer::Up, { 100, 0 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardArrow" },
                { "drawarrow", four(0, 0, 100, 0) }, { "linestyle", style(0.8) },
                { "beginfill", fill } },
            1 },
        { "pencil",
            { { Pointer::Down, { 1, 2 } }, { Pointer::Move, { 3, 4 } },
                { Pointer::Move, { 5, 6.5 } }, { Pointer::Up, { 9, 9 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardLine" },
                { "path",
                    QJsonArray { QJsonObject { { "x", 1 }, { "y", 2 } },
                        QJsonObject { { "x", 3 }, { "y", 4 } },
                        QJsonObject { { "x", 5 }, { "y", 6.5 } } } },
                { "linestyle", style(1) } },
            1 },
        // A tap without a move sends one point and draws nothing here.
        { "pencil", { { Pointer::Down, { 1, 2 } }, { Pointer::Up, { 1, 2 } } },
            { { "action", "broadcast" }, { "name", name }, { "type", "whiteboardLine" },
                { "path", QJsonArray { QJsonObject { { "x", 1 }, { "y", 2 } } } },
                { "linestyle", style(1) } },
            0 },
    };
    for (const Case& test : cases) {
        // A fresh harness and panel for each case, so no object or message carries over from the
        // tool before.
        WhiteboardHarness harness;
        WhiteboardPanel* panel = harness.open();
        ASSERT_TRUE(panel);
        // Empty the queue, so that the next message read is the one the gesture causes.
        harness.takeSent();
        panel->pickTool(toolIndex(test.key));
        EXPECT_FALSE(panel->isgesture()) << test.key;
        // Set just before the gesture, so the expected name does not depend on names handed out
        // earlier.
        harness.nextName = WhiteboardHarness::firstName;
        play(panel->canvas(), test.pointers);
        EXPECT_EQ(harness.nextSent(), WhiteboardHarness::tail(test.expected)) << test.key;
        const auto named = panel->canvas().objects();
        EXPECT_EQ(named.size(), test.objects) << test.key;
        // The tap case leaves the canvas empty, and first() must not be called on an empty list.
        if (test.objects) {
            EXPECT_EQ(named.first()->objectName(), name) << test.key;
        }
    }
}

TEST(WhiteboardTools, ShapeToolsDrawExactlyWhatTheySendAndKeepNoPreview)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    panel->pickTool(toolIndex("yuan"));
    play(panel->canvas(),
        { { Pointer::Down, { 10, 10 } }, { Pointer::Move, { 20, 30 } },
            { Pointer::Up, { 40.6, 0 } } });
    ASSERT_EQ(panel->canvas().objects().size(), 1);
    const auto* circle = qobject_cast<WhiteboardShape*>(panel->canvas().objects().first());
    ASSERT_TRUE(circle);
    // The local circle keeps the fraction the message drops.
    EXPECT_NEAR(circle->path().boundingRect().width(), 30.6, 1e-9);
    EXPECT_NEAR(circle->path().boundingRect().height(), 30.6, 1e-9);

    // The shaft, then the head: barbs 15 back along the shaft and 10 to either side.
    struct Arrow {
        QPointF end;
        QList<QPointF> points;
    };
    const Arrow arrows[] = {
        { { 100, 0 }, { { 0, 0 }, { 100, 0 }, { 85, 10 }, { 100, 0 }, { 85, -10 } } },
        { { 0, 100 }, { { 0, 0 }, { 0, 100 }, { -10, 85 }, { 0, 100 }, { 10, 85 } } },
        { { -30, -40 }, { { 0, 0 }, { -30, -40 }, { -13, -34 }, { -30, -40 }, { -29, -22 } } },
    };
    panel->pickTool(toolIndex("arrow"));
    for (const Arrow& expected : arrows) {
        play(panel->canvas(), { { Pointer::Down, { 0, 0 } }, { Pointer::Up, expected.end } });
        const auto* arrow = qobject_cast<WhiteboardShape*>(panel->canvas().objects().first());
        ASSERT_TRUE(arrow);
        const QPainterPath& path = arrow->path();
        ASSERT_EQ(path.elementCount(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(path.elementAt(i).x, expected.points[i].x(), 1e-9);
            EXPECT_NEAR(path.elementAt(i).y, expected.points[i].y(), 1e-9);
            // A new stroke starts at the shaft and at the first barb.
            EXPECT_EQ(path.elementAt(i).isMoveTo(), i == 0 || i == 2);
        }
    }
}

// The eraser and the drag tool take a line where its stroke is, not its bounds.
TEST(WhiteboardTools, EraserAndDragHitTheStrokeNotItsBounds)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    panel->pickTool(toolIndex("line"));
    play(canvas, { { Pointer::Down, { 0, 0 } }, { Pointer::Up, { 300, 300 } } });
    EXPECT_EQ(harness.nextSent().value("type"), "whiteboardStraightLine");

    panel->pickTool(toolIndex("drag"));
    play(canvas, { { Pointer::Down, { 250, 10 } }, { Pointer::Up, { 260, 20 } } });
    panel->pickTool(toolIndex("eraser"));
    play(canvas, { { Pointer::Down, { 250, 10 } }, { Pointer::Up, { 250, 10 } } });
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    EXPECT_EQ(canvas.objects().size(), 1);

    // Within a finger's width of the stroke.
    panel->pickTool(toolIndex("drag"));
    play(canvas, { { Pointer::Down, { 155, 148 } }, { Pointer::Up, { 165, 158 } } });
    EXPECT_EQ(harness.nextSent(),
        WhiteboardHarness::tail({ { "action", "broadcast" }, { "type", "whiteboarddrag" },
            { "name", firstName }, { "x", 10 }, { "y", 10 } }));
    panel->pickTool(toolIndex("eraser"));
    play(canvas, { { Pointer::Down, { 108, 115 } }, { Pointer::Up, { 108, 115 } } });
    EXPECT_EQ(harness.nextSent().value("list"), firstName);
    EXPECT_TRUE(canvas.objects().isEmpty());
}

TEST(WhiteboardTools, APressInTheEdgeBandStartsNothingAndALoneReleaseFinishesNothing)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    for (const char* key : { "juxing", "line", "pencil", "selecteraser" }) {
        panel->pickTool(toolIndex(key));
        play(panel->canvas(),
            { { Pointer::Down, { WhiteboardCanvas::canvasWidth - 19, 50 } },
                { Pointer::Up, { 10, 10 } } });
        play(panel->canvas(),
            { { Pointer::Down, { 50, WhiteboardCanvas::canvasHeight - 10 } },
                { Pointer::Up, { 10, 10 } } });
        play(panel->canvas(), { { Pointer::Up, { 20, 20 } } });
    }
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    EXPECT_TRUE(panel->canvas().objects().isEmpty());
}

TEST(WhiteboardTools, TextOpensABoxAndSendsItsTextWhenTheEditingEnds)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    panel->pickTool(toolIndex("text"));
    WhiteboardCanvas& canvas = panel->canvas();
    canvas.pressAt({ 50, 60 });
    ASSERT_TRUE(panel->currentTextArea());
    // The next tap only arms the tool again; the one after ends the editing.
    canvas.pressAt({ 300, 300 });
    EXPECT_TRUE(panel->currentTextArea());
    canvas.pressAt({ 400, 400 });
    const QJsonObject sent = harness.nextSent();
    EXPECT_EQ(sent,
        WhiteboardHarness::tail({ { "action", "broadcast" },
            { "name", QString::number(WhiteboardHarness::firstName + 1) },
            { "type", "whiteboardText" }, { "text", "请输入内容" }, { "x", 50 }, { "y", 60 },
            { "fontsize", 12 }, { "color", 16711680 } }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !panel->currentTextArea(); }));
    ASSERT_EQ(canvas.objects().size(), 1);

    // A box the user emptied makes nothing.
    canvas.pressAt({ 100, 100 });
    ASSERT_TRUE(panel->currentTextArea());
    panel->currentTextArea()->setPlainText(QString());
    canvas.pressAt({ 1, 1 });
    canvas.pressAt({ 1, 1 });
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    EXPECT_EQ(canvas.objects().size(), 1);
}

TEST(WhiteboardTools, EraserAndMarqueeEraserSendTheNamesTheyTookOff)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    panel->pickTool(toolIndex("juxing"));
    play(canvas, { { Pointer::Down, { 10, 10 } }, { Pointer::Up, { 150, 150 } } });
    play(canvas, { { Pointer::Down, { 20, 20 } }, { Pointer::Up, { 200, 190 } } });
    play(canvas, { { Pointer::Down, { 300, 300 } }, { Pointer::Up, { 400, 400 } } });
    ASSERT_EQ(canvas.objects().size(), 3);
    for (int drawn = 0; drawn < 3; ++drawn) {
        const QJsonObject sent = harness.nextSent();
        EXPECT_EQ(sent.value("type"), "whiteboardRectang") << drawn;
        EXPECT_EQ(sent.value("name"), QString::number(WhiteboardHarness::firstName + drawn));
    }
    const QString first = firstName;
    const QString second = QString::number(WhiteboardHarness::firstName + 1);
    const QString third = QString::number(WhiteboardHarness::firstName + 2);

    panel->pickTool(toolIndex("selecteraser"));
    play(canvas,
        { { Pointer::Down, { 0, 0 } }, { Pointer::Move, { 100, 100 } },
            { Pointer::Up, { 200, 200 } } });
    const QJsonObject removal { { "action", "broadcast" }, { "id", WhiteboardHarness::ownId },
        { "name", "主持人" }, { "room", "r1" }, { "role", "4" }, { "type", "whiteboardremove" },
        { "list", first } };
    EXPECT_EQ(harness.nextSent(), removal);
    EXPECT_EQ(canvas.objects().size(), 2);

    // After a marquee erase the eraser has nothing selected until an object is pressed.
    panel->pickTool(toolIndex("eraser"));
    play(canvas, { { Pointer::Down, { 500, 500 } }, { Pointer::Up, { 500, 500 } } });
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    play(canvas, { { Pointer::Down, { 350, 350 } }, { Pointer::Up, { 350, 350 } } });
    QJsonObject single = removal;
    single.insert("list", third);
    EXPECT_EQ(harness.nextSent(), single);
    ASSERT_EQ(canvas.objects().size(), 1);
    EXPECT_EQ(canvas.objects().first()->objectName(), second);
}

TEST(WhiteboardTools, DragMovesThePressedObjectAndSendsItsPosition)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    panel->pickTool(toolIndex("juxing"));
    play(canvas, { { Pointer::Down, { 10, 10 } }, { Pointer::Up, { 50, 50 } } });
    // Reading the drawing message also removes it, which leaves the drag as the next one.
    EXPECT_EQ(harness.nextSent().value("type"), "whiteboardRectang");
    panel->pickTool(toolIndex("drag"));
    // The position sent is how far the object moved, release minus press: 80 - 30 = 50 and 50 - 30
    // = 20. It is not the new corner of the rectangle, which would be (60, 30).
    play(canvas,
        { { Pointer::Down, { 30, 30 } }, { Pointer::Move, { 60, 40 } },
            { Pointer::Up, { 80, 50 } } });
    EXPECT_EQ(harness.nextSent(),
        WhiteboardHarness::tail({ { "action", "broadcast" }, { "type", "whiteboarddrag" },
            { "name", firstName }, { "x", 50 }, { "y", 20 } }));
}

TEST(WhiteboardTools, ClearAndRemovalTakeAnOpenTextBoxAndPreviewsSafely)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    panel->pickTool(toolIndex("text"));
    canvas.pressAt({ 50, 60 });
    ASSERT_TRUE(panel->currentTextArea());
    harness.serverSends(
        { { "action", "broadcast" }, { "type", "whiteboardclear" }, { "id", "other" } });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !panel->currentTextArea(); }));
    // These presses would arm the tool and end the editing, but the clear has already taken the
    // box they refer to.
    canvas.pressAt({ 1, 1 });
    canvas.pressAt({ 1, 1 });
    runEventLoop(1100);

    panel->pickTool(toolIndex("juxing"));
    // The gesture is left unfinished on purpose, so the clear arrives while the button is still
    // down.
    canvas.pressAt({ 10, 10 });
    canvas.moveAt({ 30, 30 });
    harness.serverSends(
        { { "action", "broadcast" }, { "type", "whiteboardclear" }, { "id", "other" } });
    ASSERT_TRUE(testsupport::waitUntil([&] { return canvas.objects().isEmpty(); }));
    // The rest of the gesture goes on after the clear, when a preview drawn earlier may no longer
    // be touched.
    canvas.moveAt({ 40, 40 });
    canvas.releaseAt({ 50, 50 });
    panel->pickTool(toolIndex("gesture"));
    EXPECT_TRUE(panel->isgesture());
    // The interrupted gesture still ends in a single object, with no preview left beside it.
    EXPECT_EQ(canvas.objects().size(), 1);
}
