// What the room sends the whiteboard, under real conditions: large pictures, floods,
// slow and superseded answers, and the races between answers and live messages.
#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/WhiteboardHarness.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardClip.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "components/Whiteboard/WhiteboardPictureStore.h"
#include "components/Whiteboard/WhiteboardTools.h"
#include "util/Settings.h"
#include "views/MainView.h"

#include <QBuffer>
#include <QGraphicsTextItem>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 50);
    return bytes;
}

QJsonObject picture(const QString& name, const QString& src)
{
    return { { "action", "broadcast" }, { "type", "whiteboardImage" }, { "name", name },
        { "width", "1" }, { "height", "1" }, { "src", src }, { "fromid", "other" } };
}

QJsonObject rectangle(const QString& name)
{
    return { { "action", "broadcast" }, { "type", "whiteboardRectang" }, { "name", name },
        { "fromid", "other" },
        { "drawrect", QJsonObject { { "x", 10 }, { "y", 10 }, { "width", 20 }, { "height", 20 } } },
        { "linestyle", QJsonObject { { "thickness", 3 }, { "color", 255 }, { "alpha", 1 } } },
        { "beginfill", QJsonObject { { "color", 255 }, { "alpha", 1 } } } };
}

QByteArray storedAnswer(const QList<QJsonObject>& messages)
{
    QJsonArray body;
    for (const QJsonObject& message : messages)
        body.append(
            QJsonObject { { "message", QString::fromUtf8(QJsonDocument(message).toJson()) } });
    return QJsonDocument(QJsonObject { { "code", 0 }, { "body", body } }).toJson();
}

const QByteArray documentList = R"({"body":[{"status":"1","url":"/files/lesson.pdf","page":1}]})";

WhiteboardPicture* pictureNamed(WhiteboardPanel* panel, const QString& name)
{
    return qobject_cast<WhiteboardPicture*>(panel->canvas().objectsNamed(name).value(0));
}

QStringList names(const WhiteboardCanvas& canvas)
{
    QStringList result;
    for (const QGraphicsObject* object : canvas.objects())
        result.append(object->objectName());
    result.sort();
    return result;
}

class BudgetSetting {
public:
    explicit BudgetSetting(int bytes) { Settings::whiteboardPictureLimit = bytes; }
    ~BudgetSetting() { Settings::whiteboardPictureLimit = m_default; }

private:
    int m_default = Settings::whiteboardPictureLimit.get();
};

} // namespace

// One address is fetched and decoded once, at no more than the size it is drawn on
// screen; a picture the budget cannot hold shows its frame only, and a clear gives the
// memory back.
TEST(WhiteboardReceiving, PicturesShareOneDecodeWithinTheCanvasBudget)
{
    WhiteboardHarness harness;
    // Room for one picture at the most this client decodes, not for two.
    BudgetSetting budget(24 * 1024 * 1024);
    const QByteArray large = jpeg(5600, 5600);
    harness.http.answer("/big.jpg", large);
    harness.http.answer("/other.jpg", large);
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardPictureStore& store = panel->canvas().pictures();
    for (int i = 0; i < 20; ++i)
        harness.serverSends(picture(QString::number(i), "/big.jpg"));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int i = 0; i < 20; ++i) {
                WhiteboardPicture* shown = pictureNamed(panel, QString::number(i));
                if (!shown || !shown->isLoaded())
                    return false;
            }
            return true;
        },
        20000));
    EXPECT_EQ(harness.http.requestsTo("/big.jpg").size(), 1);
    const QSize decoded = pictureNamed(panel, "0")->decodedSize();
    EXPECT_LE(std::max(decoded.width(), decoded.height()), WhiteboardPictureStore::maxDecodedSide);
    // Drawn at its own size, as received pictures are.
    EXPECT_EQ(pictureNamed(panel, "19")->boundingRect().size(), QSizeF(5600, 5600));
    const qint64 one = qint64(decoded.width()) * decoded.height() * 4;
    EXPECT_EQ(store.used(), one);
    EXPECT_LT(store.used(), store.budget());

    harness.serverSends(picture("second", "/other.jpg"));
    ASSERT_TRUE(waitUntil(
        [&] {
            WhiteboardPicture* shown = pictureNamed(panel, "second");
            return shown && shown->isFrameOnly();
        },
        20000));
    EXPECT_FALSE(pictureNamed(panel, "second")->isLoaded());
    EXPECT_EQ(pictureNamed(panel, "second")->boundingRect().size(), QSizeF(5600, 5600));
    EXPECT_EQ(store.used(), one);

    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardclear" } });
    ASSERT_TRUE(waitUntil([&] { return panel->canvas().objects().isEmpty(); }));
    EXPECT_EQ(store.used(), 0);
}

// The full-size reader refuses pictures over 128 MB; one within this client's upload
// bound is still shown, by its sender and by the room.
TEST(WhiteboardReceiving, AnEightThousandBySixThousandPictureIsDrawnAtItsDrawnSize)
{
    WhiteboardHarness harness;
    harness.http.answer("/wide.jpg", jpeg(8000, 6000));
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    panel->placeUploadedPicture("sent", (harness.http.base() + "/wide.jpg&8000&6000").toUtf8());
    harness.serverSends(picture("received", "/wide.jpg"));
    for (const char* name : { "sent", "received" }) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(waitUntil(
            [&] {
                WhiteboardPicture* shown = pictureNamed(panel, name);
                return shown && shown->isLoaded();
            },
            20000));
        EXPECT_EQ(pictureNamed(panel, name)->boundingRect().size(), QSizeF(8000, 6000));
    }
}

// Page changes to a server that never answers leave no request behind: the page's own
// requests go through at once, which a connection pool full of old ones would hold back.
TEST(WhiteboardReceiving, SupersededRequestsAreAborted)
{
    WhiteboardHarness harness(12);
    harness.http.answer("/api/", [](const ScriptedHttpServer::Request& request) {
        const QString action = request.query().queryItemValue("action");
        const int page = request.query().queryItemValue("page").toInt();
        if (action == "getflexpaper")
            return ScriptedHttpServer::Answer { 200, documentList };
        if (page <= 1)
            return ScriptedHttpServer::Answer { 200, storedAnswer({}) };
        if (page < 10)
            return ScriptedHttpServer::Answer { 200, storedAnswer({}), 600000 };
        return ScriptedHttpServer::Answer { 200, storedAnswer({ rectangle("page10") }) };
    });
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    for (int page = 2; page <= 10; ++page)
        panel->communication({ { "action", "nextpage" } });
    EXPECT_EQ(panel->document().page(), 10);
    EXPECT_TRUE(waitUntil([&] { return !panel->canvas().objectsNamed("page10").isEmpty(); }));
}

// A document list that answers after a "showflexpaper" no longer picks the document.
TEST(WhiteboardReceiving, ALateDocumentListLeavesTheDocumentShownMeanwhile)
{
    WhiteboardHarness harness;
    harness.http.answer("/api/", [](const ScriptedHttpServer::Request& request) {
        if (request.query().queryItemValue("action") == "getflexpaper")
            return ScriptedHttpServer::Answer { 200, documentList, 1500 };
        return ScriptedHttpServer::Answer { 200, storedAnswer({}) };
    });
    harness.http.answer("/files/other/file.txt", "4");
    MainView* shell = harness.enter();
    ASSERT_TRUE(shell);
    shell->selectTab(MainView::WhiteboardTab);
    ASSERT_TRUE(waitUntil([&] { return harness.panel(); }));
    WhiteboardPanel* panel = harness.panel();
    harness.serverSends({ { "action", "broadcast" }, { "type", "showflexpaper" },
        { "flexpaper", "/files/other.ppt" } });
    ASSERT_TRUE(waitUntil([&] { return panel->document().doclist().size() == 1; }));
    EXPECT_EQ(panel->document().path(), "/files/other.ppt");
    EXPECT_TRUE(waitUntil([&] { return panel->document().totalPage() == 4; }));
    EXPECT_EQ(panel->document().path(), "/files/other.ppt");
}

// Objects that arrive, or are drawn here, while a replay is under way stay after it,
// once each even when the answer holds them too.
TEST(WhiteboardReceiving, ObjectsThatArriveDuringAReplayStayAfterIt)
{
    WhiteboardHarness harness;
    QJsonObject live = rectangle("live");
    harness.http.answer("/api/", [&](const ScriptedHttpServer::Request& request) {
        const QString action = request.query().queryItemValue("action");
        if (action == "getflexpaper")
            return ScriptedHttpServer::Answer { 200, documentList };
        if (request.query().queryItemValue("page") == "2")
            return ScriptedHttpServer::Answer { 200, storedAnswer({ rectangle("stored"), live }),
                1000 };
        return ScriptedHttpServer::Answer { 200, storedAnswer({ rectangle("page1") }) };
    });
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitUntil([&] { return names(panel->canvas()) == QStringList { "page1" }; }));
    panel->communication({ { "action", "nextpage" } });
    harness.serverSends(live);
    ASSERT_TRUE(waitUntil([&] { return !panel->canvas().objectsNamed("live").isEmpty(); }));
    // Drawn here right after the page change.
    panel->pickTool(int(WhiteboardTools::keys().indexOf("juxing")));
    panel->canvas().pressAt({ 100, 100 });
    panel->canvas().releaseAt({ 150, 150 });
    const QString own = QString::number(WhiteboardHarness::firstName);
    ASSERT_TRUE(waitUntil([&] { return !panel->canvas().objectsNamed("stored").isEmpty(); }));
    EXPECT_EQ(names(panel->canvas()), (QStringList { own, "live", "stored" }));
}

// A removal list removes the names that are whole entries of it, commas and all.
TEST(WhiteboardReceiving, RemovalListsMatchWholeEntriesEvenOfNamesWithCommas)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    for (const char* name : { "a,b", "a", "b,c", "c", "ab" })
        harness.serverSends(rectangle(name));
    ASSERT_TRUE(waitUntil([&] { return panel->canvas().objects().size() == 5; }));
    harness.serverSends(
        { { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "a,b" } });
    ASSERT_TRUE(waitUntil([&] { return panel->canvas().objects().size() == 3; }));
    EXPECT_EQ(names(panel->canvas()), (QStringList { "ab", "b,c", "c" }));
}

// A flood applied over several turns keeps its order: a clear in it takes what came
// before, drags and removals meet the objects before them, and a newer replay drops
// what is left of an older one.
TEST(WhiteboardReceiving, FloodsAndReplaysApplyInTheirOrder)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    WhiteboardCanvas& canvas = panel->canvas();
    for (int i = 0; i < 3000; ++i)
        panel->communication(rectangle(QString::number(i)));
    panel->communication({ { "action", "broadcast" }, { "type", "whiteboardclear" } });
    for (int i = 0; i < 3000; ++i)
        panel->communication(rectangle("n" + QString::number(i)));
    panel->communication({ { "action", "broadcast" }, { "type", "whiteboarddrag" },
        { "name", "n2999" }, { "x", 5 }, { "y", 6 } });
    panel->communication(
        { { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "n0,n1" } });
    ASSERT_TRUE(waitUntil(
        [&] {
            return !canvas.objectsNamed("n2999").isEmpty()
                && canvas.objectsNamed("n2999")[0]->pos() == QPointF(5, 6);
        },
        60000));
    EXPECT_EQ(canvas.objects().size(), 2998);
    EXPECT_TRUE(canvas.objectsNamed("0").isEmpty());
    EXPECT_TRUE(canvas.objectsNamed("n0").isEmpty());

    WhiteboardDocument& document = panel->document();
    emit document.replayRequested();
    emit document.replayStarted();
    for (int i = 0; i < 3000; ++i)
        emit document.messageReplayed(rectangle("old" + QString::number(i)));
    emit document.replayRequested();
    emit document.replayStarted();
    emit document.messageReplayed(rectangle("new"));
    ASSERT_TRUE(waitUntil([&] { return !canvas.objectsNamed("new").isEmpty(); }, 60000));
    testsupport::runEventLoop(100);
    // Of the older replay only what was applied before the newer one began can remain,
    // and the newer one's start took that off again.
    EXPECT_EQ(names(canvas), QStringList { "new" });
}

TEST(WhiteboardReceiving, ATextObjectShowsABoundedLength)
{
    WhiteboardHarness harness;
    WhiteboardPanel* panel = harness.open();
    ASSERT_TRUE(panel);
    harness.serverSends({ { "action", "broadcast" }, { "type", "whiteboardText" }, { "name", "t" },
        { "text", QString(10000, u'w') }, { "x", 1 }, { "y", 2 }, { "color", 255 },
        { "fromid", "other" } });
    ASSERT_TRUE(waitUntil([&] { return !panel->canvas().objectsNamed("t").isEmpty(); }));
    const auto* label = dynamic_cast<QGraphicsTextItem*>(panel->canvas().objectsNamed("t")[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->toPlainText(), QString(WhiteboardItems::maxShownText, u'w'));
}

TEST(WhiteboardClip, VisibleRunsKeepWhatCrossesTheWindowThinnedToTheStep)
{
    const QRectF window(0, 0, 100, 100);
    struct Case {
        const char* what;
        QPolygonF line;
        double step;
        QList<QPolygonF> runs;
    };
    const Case cases[] = {
        { "far outside", QPolygonF({ { -1e6, -1e6 }, { -1e6, 1e6 }, { -2e6, 0 } }), 1, {} },
        { "crossing, cut at the edges", QPolygonF({ { -1e6, 50 }, { 1e6, 50 } }), 1,
            { QPolygonF({ { 0, 50 }, { 100, 50 } }) } },
        { "leaving and coming back",
            QPolygonF({ { 10, 10 }, { 10, 200 }, { 20, 200 }, { 20, 10 } }), 1,
            { QPolygonF({ { 10, 10 }, { 10, 100 } }), QPolygonF({ { 20, 100 }, { 20, 10 } }) } },
        { "points within a step dropped, the ends kept",
            QPolygonF({ { 10, 10 }, { 10.2, 10 }, { 10.4, 10 }, { 20, 10 }, { 20.3, 10 } }), 1,
            { QPolygonF({ { 10, 10 }, { 20, 10 }, { 20.3, 10 } }) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WhiteboardClip::visibleRuns(c.line, window, c.step), c.runs);
    }
    // A zigzag within one device pixel across keeps its height with four points.
    QPolygonF zigzag;
    for (int i = 0; i < 1000; ++i)
        zigzag.append(QPointF(50 + i * 0.0005, i % 2 ? 90 : 10 + i * 0.01));
    const QPolygonF kept = WhiteboardClip::thinned(zigzag, 1);
    EXPECT_LE(kept.size(), 4);
    EXPECT_EQ(kept.first(), zigzag.first());
    EXPECT_EQ(kept.last(), zigzag.last());
    EXPECT_EQ(kept.boundingRect(), zigzag.boundingRect());

    const QPolygonF huge(QRectF(-1e6, 50, 2e6, 1e6));
    const QPolygonF clipped = WhiteboardClip::clipPolygon(huge, window);
    EXPECT_EQ(clipped.boundingRect(), QRectF(0, 50, 100, 50));
}
