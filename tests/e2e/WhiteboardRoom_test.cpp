// Two participants of the local room: the host draws with the whiteboard's tools, the
// room relays and stores each object, and a student who enters later sees every object
// replayed and then each new one live.
#include "support/ClassroomHarness.h"
#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"

#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardTextBox.h"
#include "components/Whiteboard/WhiteboardTools.h"
#include "model/App.h"
#include "model/User.h"
#include "net/SignallingConnection.h"
#include "views/MainView.h"
#include "views/WhiteboardView.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Opens the main view on its whiteboard tab and returns the panel, or null if a wait runs out. The
// User fields must be set beforehand. It waits for the signalling connection, then for both the
// five-page document and the loaded page picture.
WhiteboardPanel* openWhiteboard(ClassroomHarness& harness)
{
    harness.navigator.push<MainView>();
    if (!waitUntil([] { return App::im.get() && App::im.get()->isOpen(); }, 10000))
        return nullptr;
    MainView* shell = harness.shell();
    shell->selectTab(MainView::WhiteboardTab);
    WhiteboardPanel* panel = shell->findChild<WhiteboardView*>()->whiteboard();
    const bool loaded = waitUntil(
        [&] {
            return panel->document().totalPage() == 5 && panel->canvas().pagePicture()->isLoaded();
        },
        10000);
    return loaded ? panel : nullptr;
}

// Draws one object as a mouse would, with a stop halfway: from (80, 160) to (300, 300) it passes
// through (190, 230). The tool is picked by its position in the key list, so a reordered toolbar
// does not matter.
void drag(WhiteboardPanel& panel, const char* key, QPointF from, QPointF to)
{
    panel.pickTool(int(WhiteboardTools::keys().indexOf(QLatin1String(key))));
    panel.canvas().pressAt(from);
    panel.canvas().moveAt((from + to) / 2);
    panel.canvas().moveAt(to);
    panel.canvas().releaseAt(to);
}

// Lets the event loop run first so that pending layout and painting reach the picture. A failed
// save ends only this helper, though the test is still marked as failed.
void screenshot(ClassroomHarness& harness, const char* name)
{
    runEventLoop(300);
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/%1.png").arg(QLatin1String(name));
    ASSERT_TRUE(harness.navigator.grab().save(path));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

} // namespace

TEST(WhiteboardRoom, TheHostDrawsTheStudentSeesItAndTheReplayBringsItBack)
{
    ClassroomHarness harness;
    LocalRoom room;
    ASSERT_TRUE(room.start());
    // Joins before the host draws, so its list holds the broadcasts from the first object on.
    RoomWatcher student(room.wsPort(), "demo", "9");
    ASSERT_TRUE(student.waitOpen());

    User::id = "1700000000001";
    User::username = QStringLiteral("王老师");
    User::role = "4";
    User::room = "demo";
    WhiteboardPanel* host = openWhiteboard(harness);
    ASSERT_TRUE(host);
    host->communication({ { "action", "showtool" } });
    drag(*host, "juxing", { 80, 160 }, { 300, 300 });
    drag(*host, "yuan", { 420, 160 }, { 520, 260 });
    drag(*host, "arrow", { 560, 380 }, { 760, 300 });
    host->pickTool(int(WhiteboardTools::keys().indexOf("pencil")));
    host->canvas().pressAt({ 100, 470 });
    // Forty moves, 7 apart, trace a little over one sine wave from x = 107 to x = 380. They must
    // arrive as a single line object, not one for each move.
    for (int step = 1; step <= 40; ++step)
        host->canvas().moveAt({ 100 + step * 7.0, 470 + 40 * std::sin(step / 6.0) });
    host->canvas().releaseAt({ 380, 470 });
    host->pickTool(int(WhiteboardTools::keys().indexOf("text")));
    host->canvas().pressAt({ 560, 440 });
    ASSERT_TRUE(host->currentTextArea());
    host->currentTextArea()->setPlainText(QStringLiteral("第三章 例题"));
    host->canvas().pressAt({ 10, 10 });
    host->canvas().pressAt({ 10, 10 });

    const auto objectsSeen = [&] {
        QStringList types;
        for (const QJsonObject& message : student.received("broadcast"))
            types.append(message.value("type").toString());
        return types;
    };
    // Three drags, one pencil stroke and one text make five messages, and the comparison below
    // also fixes their order.
    ASSERT_TRUE(waitUntil([&] { return objectsSeen().size() == 5; }, 10000));
    EXPECT_EQ(objectsSeen(),
        (QStringList { "whiteboardRectang", "whiteboardCycle", "whiteboardArrow", "whiteboardLine",
            "whiteboardText" }));
    EXPECT_EQ(host->canvas().objects().size(), 5);
    screenshot(harness, "whiteboard-host");

    // A student enters later: the stored objects of the page come back.
    harness.navigator.popAll();
    // The old connection must be gone before the next view opens, or the wait in openWhiteboard()
    // could be met by the host's connection.
    ASSERT_TRUE(waitUntil([] { return !App::im.get(); }));
    User::id = "1700000000002";
    User::username = QStringLiteral("李同学");
    User::role = "2";
    WhiteboardPanel* seen = openWhiteboard(harness);
    ASSERT_TRUE(seen);
    // Nothing has been drawn in this new view, so the five objects can only come from the room.
    ASSERT_TRUE(waitUntil([&] { return seen->canvas().objects().size() == 5; }));

    // And what the host draws from now on arrives live.
    QJsonObject next = student.received("broadcast").first();
    next.insert("name", "1700000009999");
    next.insert("fromid", "9");
    next.insert(
        "drawrect", QJsonObject { { "x", 600 }, { "y", 120 }, { "width", 180 }, { "height", 90 } });
    // Sent by the watcher's own connection, since the host's view has been closed by now.
    student.send(next);
    ASSERT_TRUE(
        waitUntil([&] { return seen->canvas().objectsNamed("1700000009999").size() == 1; }));
    // With role "2" the tools stay disabled, although objects from others still appear.
    EXPECT_FALSE(seen->toolBar()->isEnabled());
    screenshot(harness, "whiteboard-student");
}
