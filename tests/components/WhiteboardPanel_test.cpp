#include "support/QtPrinters.h"
#include "support/ScriptedFilePicker.h"
#include "support/Wait.h"
#include "support/WhiteboardHarness.h"

#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/PageField.h"
#include "components/Whiteboard/SelectPageCallout.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardTools.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "views/MainView.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// A complete drawing message as a peer would broadcast it. Only the name and the sender vary,
// because the tests use the name to find the object on the canvas and the sender to tell an echo
// from a peer's drawing.
QJsonObject rectangle(const QString& name, const QJsonValue& fromid)
{
    return { { "action", "broadcast" }, { "type", "whiteboardRectang" }, { "name", name },
        { "fromid", fromid },
        { "drawrect", QJsonObject { { "x", 10 }, { "y", 10 }, { "width", 20 }, { "height", 20 } } },
        { "linestyle", QJsonObject { { "thickness", 3 }, { "color", 255 }, { "alpha", 1 } } },
        { "beginfill", QJsonObject { { "color", 255 }, { "alpha", 1 } } } };
}

// Keeps the canvas's own order, in which the newest object comes first: 2, 12, 345 and 1234 drawn
// in that order read back as 1234, 345, 12, 2.
QStringList names(const WhiteboardCanvas& canvas)
{
    QStringList result;
    for (const QGraphicsObject* object : canvas.objects())
        result.append(object->objectName());
    return result;
}

// Lists the requests received from the given index on, so a test notes the count first and passes
// it here. Calls to /api/ share one path and get their action appended to tell them apart.
QStringList pathsAfter(const ScriptedHttpServer& http, qsizetype from)
{
    QStringList result;
    for (qsizetype i = from; i < http.requests.size(); ++i) {
        const auto& request = http.requests[i];
        result.append(request.path()
            + (request.path() == "/api/" ? "?" + request.query().queryItemValue("action") : ""));
    }
    // The page picture and the stored drawings are asked for independently, so the list is sorted
    // to keep the comparison free of their order of arrival.
    result.sort();
    return result;
}

// The room's message that grants ("on") or withdraws ("off") the whiteboard right, addressed to
// the own user.
QJsonObject rightChange(const QString& values)
{
    return { { "action", "changeuserfields" }, { "id", WhiteboardHarness::ownId },
        { "keys", "whiteboard" }, { "values", values } };
}

// Encodes a plain picture in memory. The fill is needed because a new QImage has undefined pixels,
// and tests that call this twice with one size compare the bytes.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(WhiteboardPanel, PageButtonsLoadThePageAndTellTheRoomOnlyWithTheRight)
{
    WhiteboardHarness harness(3);
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->comboBoxPage()->count(), 3);
    EXPECT_EQ(panel->comboBoxPage()->currentText(), "1");
    harness.takeSent();

    // Nothing below the first page.
    qsizetype seen = harness.http.requests.size();
    panel->communication({ { "action", "previouspage" } });
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    runEventLoop(100);
    EXPECT_EQ(harness.http.requests.size(), seen);

    panel->communication({ { "action", "nextpage" } });
    EXPECT_EQ(harness.nextSent(),
        QJsonObject({ { "action", "broadcast" }, { "type", "whiteboardpage" },
            { "id", WhiteboardHarness::ownId }, { "room", "r1" },
            { "flexpaper", "/files/lesson.pdf" }, { "page", 2 } }));
    ASSERT_TRUE(waitUntil([&] { return harness.http.requests.size() == seen + 2; }));
    runEventLoop(50);
    EXPECT_EQ(pathsAfter(harness.http, seen),
        (QStringList { "/api/?getwhiteboard", "/files/lesson/2.jpg" }));
    EXPECT_EQ(panel->document().page(), 2);

    // The last page's own requests finish before counting what a step past it asks for.
    seen = harness.http.requests.size();
    panel->communication({ { "action", "nextpage" } });
    EXPECT_EQ(harness.nextSent().value("page"), 3);
    ASSERT_TRUE(waitUntil([&] { return harness.http.requests.size() == seen + 2; }));
    runEventLoop(50);
    seen = harness.http.requests.size();
    panel->communication({ { "action", "nextpage" } });
    runEventLoop(100);
    EXPECT_EQ(harness.http.requests.size(), seen);

    // Without the right the page still changes here, and nothing is sent.
    User::role = "2";
    panel->communication({ { "action", "previouspage" } });
    ASSERT_TRUE(waitUntil([&] { return harness.http.requests.size() == seen + 2; }));
    runEventLoop(100);
    EXPECT_EQ(panel->document().page(), 2);
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
}

TEST(WhiteboardPanel, ThePagePickerListsThePagesAndItsPickChangesThePage)
{
    WhiteboardHarness harness(12);
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    panel->communication({ { "action", "changepage" } });
    SelectPageCallout* picker = panel->spc();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->list()->count() == 12; }));
    QListWidgetItem* last = picker->list()->item(11);
    EXPECT_EQ(last->text(), "第 12 页");
    // The user scrolls to the last row and clicks it.
    picker->list()->scrollToItem(last);
    QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {},
        picker->list()->visualItemRect(last).center());
    EXPECT_EQ(harness.nextSent().value("page"), 12);
    EXPECT_EQ(panel->comboBoxPage()->currentText(), "12");
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
}

// The page field shows the page wherever the change came from, takes no typing, and a
// tap on it opens the page picker as the page label does, while the label may.
TEST(WhiteboardPanel, ThePageFieldShowsThePageAndOpensThePickerLikeTheLabel)
{
    WhiteboardHarness harness(5);
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    PageField* field = panel->pageField();
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(panel->findChild<QPushButton*>("changepage")->text(), "1 / 5");

    panel->communication({ { "action", "nextpage" } });
    EXPECT_EQ(field->text(), "2");
    // Sent under another user's id, so this change arrives from the room and not from the buttons.
    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardpage" }, { "id", "9" },
        { "flexpaper", "/files/lesson.pdf" }, { "page", 4 } });
    ASSERT_TRUE(waitUntil([&] { return field->text() == "4"; }));

    field->window()->activateWindow();
    // The digit differs from the page shown, otherwise accepted typing would go unnoticed.
    QTest::keyClicks(field, "3");
    EXPECT_EQ(field->text(), "4");

    QTest::mouseClick(field, Qt::LeftButton);
    SelectPageCallout* picker = panel->spc();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->list()->count() == 5; }));
    harness.takeSent();
    picker->pick(1);
    EXPECT_EQ(harness.nextSent().value("page"), 2);
    EXPECT_EQ(field->text(), "2");
    // The picker has to be gone before the right is withdrawn, because the check for no open
    // picker further down would otherwise find this one.
    ASSERT_TRUE(waitUntil([&] { return !panel->spc(); }));

    // Withdrawn, neither the label nor the field opens the picker; granted, both again.
    harness.serverSends(rightChange("off"));
    ASSERT_TRUE(waitUntil([&] { return !field->isEnabled(); }));
    EXPECT_FALSE(panel->findChild<QPushButton*>("changepage")->isEnabled());
    // The click goes to a disabled field, which Qt does not pass on as a press, and the event loop
    // then runs briefly in case a picker opens late.
    QTest::mouseClick(field, Qt::LeftButton);
    runEventLoop(50);
    EXPECT_FALSE(panel->spc());
    harness.serverSends(rightChange("on"));
    ASSERT_TRUE(waitUntil([&] { return field->isEnabled(); }));
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(panel->spc());
}

TEST(WhiteboardPanel, ReceivedPageAndDocumentChangesLoadWithoutSending)
{
    WhiteboardHarness harness(3);
    harness.http.answer("/files/other/file.txt", "8");
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    qsizetype seen = harness.http.requests.size();

    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardpage" }, { "id", "9" },
        { "flexpaper", "/ignored.pdf" }, { "page", 3 } });
    ASSERT_TRUE(waitUntil([&] { return harness.http.requests.size() == seen + 2; }));
    EXPECT_EQ(pathsAfter(harness.http, seen),
        (QStringList { "/api/?getwhiteboard", "/files/lesson/3.jpg" }));
    EXPECT_EQ(panel->comboBoxPage()->currentText(), "3");

    seen = harness.http.requests.size();
    harness.serverSends({ { "action", "broadcast" }, { "type", "showflexpaper" },
        { "flexpaper", "/files/other.ppt" } });
    ASSERT_TRUE(waitUntil([&] { return panel->document().totalPage() == 8; }));
    runEventLoop(50);
    EXPECT_EQ(pathsAfter(harness.http, seen),
        (QStringList { "/api/?getwhiteboard", "/files/other/1.jpg", "/files/other/file.txt" }));
    EXPECT_EQ(panel->document().page(), 1);
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
}

TEST(WhiteboardPanel, ReplayDrawsTheStoredObjectsOfThePageAndSendsNothing)
{
    WhiteboardHarness harness(3);
    const QByteArray stored = QJsonDocument(
        QJsonObject { { "code", 0 },
            { "body",
                QJsonArray { QJsonObject { { "message",
                    QString::fromUtf8(QJsonDocument(rectangle("55", WhiteboardHarness::ownId))
                                          .toJson()) } } } } })
                                  .toJson();
    harness.http.answer("/api/", [&](const ScriptedHttpServer::Request& request) {
        if (request.query().queryItemValue("action") == "getflexpaper")
            return ScriptedHttpServer::Answer { 200,
                R"({"body":[{"status":"1","url":"/files/lesson.pdf","page":1}]})" };
        return ScriptedHttpServer::Answer { 200, stored };
    });
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    // Its own stored object is drawn too: the replay's fromid is 0.
    ASSERT_TRUE(waitUntil([&] { return names(panel->canvas()) == QStringList { "55" }; }));
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
}

// Objects are drawn at once by the one who makes them, so the server's echo of an own drawing must
// be ignored or it would appear twice. Clearing works the other way round and is done only when
// the echo arrives.
TEST(WhiteboardPanel, EchoesOfOwnObjectsAreSkippedAndAClearWaitsForItsEcho)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    WhiteboardCanvas& canvas = panel->canvas();

    harness.serverSends(rectangle("1", WhiteboardHarness::ownId));
    harness.serverSends(rectangle("2", "other"));
    harness.serverSends(rectangle("12", "other"));
    harness.serverSends(rectangle("345", "other"));
    harness.serverSends(rectangle("1234", "other"));
    // Five rectangles were sent and four are expected, because the first carries the own id.
    ASSERT_TRUE(waitUntil([&] { return canvas.objects().size() == 4; }));
    EXPECT_EQ(names(canvas), (QStringList { "1234", "345", "12", "2" }));

    // A removal matches whole names only.
    harness.serverSends(
        { { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "12,345" } });
    ASSERT_TRUE(waitUntil([&] { return canvas.objects().size() == 2; }));
    // "12,345" names two objects. A search for the text alone would also have taken 1234, which
    // contains 12.
    EXPECT_EQ(names(canvas), (QStringList { "1234", "2" }));

    // Drags from peers move every object of the name; own drags are skipped.
    harness.serverSends(rectangle("2", "other"));
    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboarddrag" }, { "name", "2" },
        { "x", 7 }, { "y", 9 }, { "fromid", "other" } });
    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboarddrag" },
        { "name", "1234" }, { "x", 7 }, { "y", 9 }, { "fromid", WhiteboardHarness::ownId } });
    ASSERT_TRUE(waitUntil([&] {
        // value(1) gives null while there are fewer than two objects of the name, which guards the
        // indexed access after it.
        return canvas.objectsNamed("2").value(1)
            && canvas.objectsNamed("2")[1]->pos() == QPointF(7, 9);
    }));
    EXPECT_EQ(canvas.objectsNamed("2")[0]->pos(), QPointF(7, 9));
    EXPECT_EQ(canvas.objectsNamed("1234")[0]->pos(), QPointF(0, 0));

    // The clear sends, and takes effect here only with the server's echo.
    const int clearItem = int(WhiteboardTools::keys().indexOf(WhiteboardTools::clearKey));
    panel->pickTool(clearItem);
    EXPECT_FALSE(panel->isgesture());
    Alert* question = Alerts::last();
    ASSERT_TRUE(question);
    question->answer(Alert::Button::Yes);
    const QJsonObject clear = harness.nextSent();
    EXPECT_EQ(clear,
        QJsonObject({ { "action", "broadcast" }, { "type", "whiteboardclear" },
            { "id", WhiteboardHarness::ownId }, { "username", "主持人" }, { "room", "r1" },
            { "flexpaper", "/files/lesson.pdf" }, { "page", 1 } }));
    runEventLoop(50);
    // Both objects named 2 and the one named 1234 are still there although the message has gone
    // out.
    EXPECT_EQ(canvas.objects().size(), 3);
    // The very message that was sent is returned as the echo, own id included, and this time it
    // must not be skipped.
    harness.serverSends(clear);
    ASSERT_TRUE(waitUntil([&] { return canvas.objects().isEmpty(); }));
}

TEST(WhiteboardPanel, MalformedMessagesFromPeersLeaveTheCanvasAsItWas)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.serverSends(rectangle("1", "other"));
    ASSERT_TRUE(waitUntil([&] { return panel->canvas().objects().size() == 1; }));
    QJsonArray huge;
    for (int i = 0; i < 30000; ++i)
        huge.append(QJsonObject { { "x", i }, { "y", i } });
    const QList<QJsonObject> bad {
        { { "action", "broadcast" }, { "type", "whiteboardStraightLine" }, { "name", "2" } },
        { { "action", "broadcast" }, { "type", "whiteboardLine" }, { "name", "3" },
            { "path", huge },
            { "linestyle", QJsonObject { { "thickness", 3 }, { "color", 1 }, { "alpha", 1 } } } },
        { { "action", "broadcast" }, { "type", "whiteboarddrag" }, { "name", "1" }, { "x", "NaN" },
            { "y", 1 } },
        { { "action", "broadcast" }, { "type", "whiteboardpage" }, { "page", QJsonArray() } },
        { { "action", "broadcast" }, { "type", "whiteboardpdfscroller" }, { "vvalue", "1e400" } },
        { { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", 1 } },
        { { "action", "broadcast" }, { "type", "whiteboardImage" }, { "name", "4" },
            { "src", "file:///etc/hosts" } },
        { { "action", "broadcast" }, { "type", "whiteboardNothing" }, { "name", "5" } },
    };
    for (const QJsonObject& message : bad)
        harness.serverSends(message);
    harness.serverSends(rectangle("6", "other"));
    // Messages are handled in order: once the last one drew, every bad one has been read.
    ASSERT_TRUE(waitUntil([&] { return !panel->canvas().objectsNamed("6").isEmpty(); }));
    runEventLoop(50);
    // The picture of a scheme the client does not fetch stays an empty object.
    EXPECT_EQ(names(panel->canvas()), (QStringList { "6", "4", "1" }));
    EXPECT_TRUE(Alerts::open().isEmpty());
    EXPECT_EQ(panel->canvas().objectsNamed("1")[0]->pos(), QPointF(0, 0));
}

// Three pictures arrive alike and differ only in what the server returns, so the outcome depends
// on the downloaded data and not on the message.
TEST(WhiteboardPanel, ReceivedPicturesAreBoundedInSize)
{
    WhiteboardHarness harness;
    harness.http.answer("/small.png", png(40, 30));
    // Only 16386 pixels in total, so it is the long side that gets this picture refused and not
    // its area.
    harness.http.answer("/huge.png", png(8193, 2));
    harness.http.answer("/broken.png", "not a picture");
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    for (const char* name : { "small", "huge", "broken" })
        harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardImage" },
            { "name", name }, { "width", "1" }, { "height", "1" },
            { "src", QStringLiteral("/%1.png").arg(QLatin1String(name)) }, { "fromid", "other" } });
    // Refused pictures leave no signal to wait for. The test waits until both have been requested,
    // and later gives them 200 ms in which they could wrongly load.
    ASSERT_TRUE(waitUntil([&] {
        return harness.http.requestsTo("/broken.png").size() == 1
            && harness.http.requestsTo("/huge.png").size() == 1;
    }));
    // Safe to ask before the object exists: value(0) is then null, and the cast passes null on.
    const auto loaded = [&](const char* name) {
        auto* picture
            = qobject_cast<WhiteboardPicture*>(panel->canvas().objectsNamed(name).value(0));
        return picture && picture->isLoaded();
    };
    ASSERT_TRUE(waitUntil([&] { return loaded("small"); }));
    // The message claimed 1 by 1, but the object takes the size of the picture itself.
    EXPECT_EQ(panel->canvas().objectsNamed("small")[0]->boundingRect().size(), QSizeF(40, 30));
    runEventLoop(200);
    EXPECT_FALSE(loaded("huge"));
    EXPECT_FALSE(loaded("broken"));
}

TEST(WhiteboardPanel, PictureUploadSendsTheFileAsFiledataAndPlacesTheAnswer)
{
    WhiteboardHarness harness;
    QTemporaryDir dir;
    const QString file = dir.filePath("pic.png");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(png(4, 3));
    }
    harness.http.answer("/p.png", png(40, 30));
    harness.http.answer("/upload", (harness.http.base() + "/p.png&40&30\n").toUtf8());
    ScriptedFilePicker picker;
    picker.answer = file;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();

    panel->pickTool(int(WhiteboardTools::keys().indexOf("img")));
    EXPECT_TRUE(panel->isgesture());
    EXPECT_EQ(picker.filters, QStringList { WhiteboardPanel::pictureFilter });
    const QJsonObject sent = harness.nextSent();
    EXPECT_EQ(sent,
        WhiteboardHarness::tail(
            { { "action", "broadcast" }, { "name", QString::number(WhiteboardHarness::firstName) },
                { "type", "whiteboardImage" }, { "width", "40" }, { "height", "30" },
                { "src", harness.http.base() + "/p.png" } }));
    const auto uploads = harness.http.requestsTo("/upload");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].method, "POST");
    EXPECT_TRUE(uploads[0].contentType.startsWith("multipart/form-data"));
    EXPECT_TRUE(uploads[0].body.contains(
        R"(Content-Disposition: form-data; name="Filedata"; filename="pic.png")"));
    EXPECT_TRUE(uploads[0].body.contains(png(4, 3)));
    QGraphicsObject* placed
        = panel->canvas().objectsNamed(QString::number(WhiteboardHarness::firstName)).value(0);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->pos(), QPointF(200, 200));

    // Answers that are not exactly an http(s) address, a width and a height place nothing.
    const QString base = harness.http.base();
    const QStringList answers { "", "garbage", base + "/p.png&40", base + "/p.png&40&30&1",
        base + "/p.png&0&30", base + "/p.png&-4&30", base + "/p.png&4.5&30", base + "/p.png&4&x",
        "ftp://h/p.png&4&3", "/p.png&4&3", base + "/p.png&99999&3" };
    for (const QString& answer : answers)
        panel->placeUploadedPicture("bad", answer.toUtf8());
    harness.http.answer("/upload", [](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 500, "http://127.0.0.1/p.png&4&3" };
    });
    panel->pickTool(int(WhiteboardTools::keys().indexOf("img")));
    ASSERT_TRUE(waitUntil([&] { return harness.http.requestsTo("/upload").size() == 2; }));
    runEventLoop(200);
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
    EXPECT_TRUE(panel->canvas().objectsNamed("bad").isEmpty());

    // A cancelled picker leaves the gesture tool current and uploads nothing.
    picker.answer.clear();
    panel->pickTool(int(WhiteboardTools::keys().indexOf("img")));
    runEventLoop(100);
    EXPECT_TRUE(panel->isgesture());
    EXPECT_EQ(harness.http.requestsTo("/upload").size(), 2);
}

// The right is the visit's grant or withdrawal when one came, else the role's own.
TEST(WhiteboardPanel, GrantAndWithdrawalLastForTheVisitOnly)
{
    WhiteboardHarness harness;
    User::role = "2";
    // A grant before the whiteboard tab exists is applied when it is first shown.
    MainView* shell = harness.enter();
    ASSERT_TRUE(shell);
    harness.serverSends(rightChange("on"));
    ASSERT_TRUE(waitUntil([] { return WhiteboardRight::holds(); }));
    shell->selectTab(MainView::WhiteboardTab);
    ASSERT_TRUE(
        waitUntil([&] { return harness.panel() && harness.panel()->document().totalPage() > 0; }));
    WhiteboardPanel* panel = harness.panel();
    EXPECT_TRUE(panel->toolBar()->isEnabled());
    EXPECT_TRUE(panel->findChild<QToolButton*>("showtool")->isVisibleTo(panel));
    harness.takeSent();
    panel->communication({ { "action", "nextpage" } });
    EXPECT_EQ(harness.nextSent().value("type"), "whiteboardpage");

    harness.serverSends(rightChange("off"));
    ASSERT_TRUE(waitUntil([] { return !WhiteboardRight::holds(); }));
    EXPECT_FALSE(panel->findChild<QToolButton*>("showtool")->isVisibleTo(panel));
    EXPECT_FALSE(panel->findChild<QPushButton*>("changepage")->isEnabled());
    panel->communication({ { "action", "previouspage" } });
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});

    // A host's role holds the right already: a grant and a withdrawal leave it withdrawn.
    User::role = "4";
    EXPECT_FALSE(WhiteboardRight::holds());
    harness.serverSends(rightChange("on"));
    harness.serverSends(rightChange("off"));
    runEventLoop(200);
    EXPECT_FALSE(WhiteboardRight::holds());
    // A role change gives the role's own rights back.
    harness.serverSendsUsers({ WhiteboardHarness::userRecord(WhiteboardHarness::ownId, "主持人") });
    harness.serverSends({ { "action", "broadcast" }, { "type", "sendcmd" },
        { "touser", QJsonObject { { "id", WhiteboardHarness::ownId } } }, { "newrole", "2" } });
    ASSERT_TRUE(waitUntil([] { return User::role.get() == "2"; }));
    for (Alert* alert : Alerts::open())
        alert->dismiss();
    harness.serverSends(rightChange("on"));
    ASSERT_TRUE(waitUntil([] { return WhiteboardRight::holds(); }));

    // The next room starts from the role's own rights.
    harness.navigator.popAll();
    runEventLoop(50);
    harness.enter();
    EXPECT_FALSE(WhiteboardRight::holds());
}

TEST(WhiteboardPanel, TheScrollerMessageAndPanningMoveThePageGroup)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    // The first showing zooms to 0.65 of the longer side for 892 units.
    ASSERT_TRUE(
        waitUntil([&] { return std::abs(canvas.groupScale() - 1280 * 0.65 / 892) < 1e-9; }));
    runEventLoop(50);

    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardpdfscroller" },
        { "id", "other" }, { "vvalue", "100" } });
    ASSERT_TRUE(waitUntil([&] { return canvas.groupPosition().y() != 0; }));
    EXPECT_NEAR(canvas.groupPosition().y(), -100 * 1280 * 0.65 / 892, 1e-9);
    // The participant's own scroll, which it has made already, moves nothing; a peer's
    // object sent after it shows that it has been handled.
    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardpdfscroller" },
        { "id", WhiteboardHarness::ownId }, { "vvalue", 300 } });
    harness.serverSends(rectangle("after", "other"));
    ASSERT_TRUE(waitUntil([&] { return !canvas.objectsNamed("after").isEmpty(); }));
    EXPECT_NEAR(canvas.groupPosition().y(), -100 * 1280 * 0.65 / 892, 1e-9);

    // Past a limit each pan report pulls the group back by 10.
    canvas.moveGroup({ 0, 0 });
    canvas.pan({ -500.7, 0 });
    EXPECT_EQ(canvas.groupPosition(), QPointF(-490, 0));
    canvas.pan({ 0, 300 });
    EXPECT_EQ(canvas.groupPosition(), QPointF(-480, 290));
}

// Whatever the first showing hid or showed by the right follows a later change of it.
TEST(WhiteboardPanel, ARoleChangeShowsAndHidesTheToolHandleBothWays)
{
    WhiteboardHarness harness;
    User::role = "2";
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    auto* showtool = panel->findChild<QToolButton*>("showtool");
    EXPECT_FALSE(showtool->isVisibleTo(panel));
    EXPECT_FALSE(panel->toolBar()->isEnabled());

    const auto newRole = [&](const QString& role) {
        harness.serverSendsUsers(
            { WhiteboardHarness::userRecord(WhiteboardHarness::ownId, "主持人") });
        harness.serverSends({ { "action", "broadcast" }, { "type", "sendcmd" },
            { "touser", QJsonObject { { "id", WhiteboardHarness::ownId } } },
            { "newrole", role } });
        ASSERT_TRUE(waitUntil([&] { return User::role.get() == role; }));
        for (Alert* alert : Alerts::open())
            alert->dismiss();
    };
    newRole("4");
    ASSERT_TRUE(waitUntil([&] { return showtool->isVisibleTo(panel); }));
    QTest::mouseClick(showtool, Qt::LeftButton);
    EXPECT_TRUE(panel->toolBar()->isVisibleTo(panel));
    EXPECT_TRUE(panel->toolBar()->isEnabled());
    QTest::mouseClick(panel->findChild<QToolButton*>("hidetool"), Qt::LeftButton);
    EXPECT_TRUE(showtool->isVisibleTo(panel));

    newRole("2");
    ASSERT_TRUE(waitUntil([&] { return !showtool->isVisibleTo(panel); }));
    EXPECT_FALSE(panel->toolBar()->isEnabled());
}

// The clear question answered after the right went sends nothing.
TEST(WhiteboardPanel, AClearConfirmedAfterTheRightWentSendsNothing)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.takeSent();
    panel->pickTool(int(WhiteboardTools::keys().indexOf(WhiteboardTools::clearKey)));
    Alert* question = Alerts::last();
    ASSERT_TRUE(question);
    harness.serverSends(rightChange("off"));
    ASSERT_TRUE(waitUntil([] { return !WhiteboardRight::holds(); }));
    question->answer(Alert::Button::Yes);
    EXPECT_EQ(harness.sentBeforeMarker(), QStringList {});
}
