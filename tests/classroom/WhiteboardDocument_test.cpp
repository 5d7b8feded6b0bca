#include "support/ScriptedHttpServer.h"
#include "support/Wait.h"

#include "classroom/WhiteboardDocument.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

QByteArray json(const QJsonValue& body)
{
    return QJsonDocument(QJsonObject { { "code", 0 }, { "body", body } }).toJson();
}

// Messages are stored as JSON text inside JSON, so each one is serialized first and then placed in
// a message field.
QByteArray stored(const QList<QJsonObject>& messages)
{
    QJsonArray body;
    for (const QJsonObject& message : messages)
        body.append(QJsonObject { { "message",
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) } });
    return json(body);
}

// The name serves as a marker: tests read it back to see which stored message was replayed.
QJsonObject rectangle(const QString& name)
{
    return { { "action", "broadcast" }, { "type", "whiteboardRectang" }, { "name", name } };
}

class WhiteboardDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        // The server must listen first, since base() goes into both addresses. {room} is a
        // placeholder that the model replaces with User::room.
        ASSERT_TRUE(http.listenLocal());
        App::flexpaper = http.base() + "/api/?action=getflexpaper&room={room}";
        App::whiteboard = http.base() + "/api/?";
        User::room = "r1";
    }
    void TearDown() override { Model::resetForTests(); }

    ScriptedHttpServer http;
    WhiteboardDocument document;
};

// The result is compared as a list, so the order of the query items is part of the check.
QList<std::pair<QString, QString>> items(const QUrlQuery& query)
{
    return query.queryItems(QUrl::FullyDecoded);
}

} // namespace

TEST(WhiteboardDocumentAddress, FolderIsCutAtTheLastDotOfTheLastSegment)
{
    // Dots in the host or in an earlier directory do not count, and a query or fragment is left
    // out of the search, so deck.ppt?v=1.5#p.2 gives deck/. An address without an extension gives
    // just "/".
    const QList<std::pair<QString, QString>> cases {
        { "/files/lesson.pdf", "/files/lesson/" },
        { "http://docs.example.com/files/lesson.v2.pdf",
            "http://docs.example.com/files/lesson.v2/" },
        { "http://docs.example.com/files/lesson", "/" },
        { "http://docs.example.com", "/" },
        { "http://docs.example.com/a.b/lesson?x=1.2", "/" },
        { "http://h/f/deck.ppt?v=1.5#p.2", "http://h/f/deck/" },
        { "lesson", "/" },
        { "", "/" },
    };
    for (const auto& [address, folder] : cases)
        EXPECT_EQ(WhiteboardDocument::folderOf(address), folder) << address.toStdString();
}

TEST_F(WhiteboardDocumentTest, AddressesAreResolvedAgainstTheListAndKeptToTheWeb)
{
    User::room = "房 间&1";
    EXPECT_EQ(QUrlQuery(document.documentListAddress()).queryItemValue("room", QUrl::FullyDecoded),
        QStringLiteral("房 间&1"));
    EXPECT_EQ(document.resolve("/files/a.pdf"), QUrl(http.base() + "/files/a.pdf"));
    EXPECT_EQ(document.resolve("https://other.example/b.jpg"), QUrl("https://other.example/b.jpg"));
    // The file and javascript schemes and an address of 5000 characters give an empty URL instead
    // of something to load.
    EXPECT_TRUE(document.resolve("file:///etc/passwd").isEmpty());
    EXPECT_TRUE(document.resolve("javascript:alert(1)").isEmpty());
    EXPECT_TRUE(document.resolve(QString(5000, u'a')).isEmpty());
}

TEST_F(WhiteboardDocumentTest, FirstShowLoadsTheCurrentDocumentItsObjectsAndItsPageCount)
{
    // The list and the drawing are served from the same path, so the action tells them apart. The
    // document with status 1 is the current one though it comes second, and its page arrives as
    // text.
    http.answer("/api/", [](const ScriptedHttpServer::Request& request) {
        if (request.query().queryItemValue("action") == "getflexpaper")
            return ScriptedHttpServer::Answer { 200,
                "  "
                    + json(QJsonArray { QJsonObject { { "status", "0" }, { "url", "/x/old.pdf" } },
                        QJsonObject {
                            { "status", 1 }, { "url", "/files/lesson.pdf" }, { "page", "2" } } }) };
        return ScriptedHttpServer::Answer { 200, stored({ rectangle("11") }) };
    });
    http.answer("/files/lesson/file.txt", "12\n");
    QSignalSpy shown(&document, &WhiteboardDocument::pageShown);
    QSignalSpy counted(&document, &WhiteboardDocument::pageCountChanged);
    QSignalSpy replayed(&document, &WhiteboardDocument::messageReplayed);

    document.loadDocuments();
    // Replay and page count can finish in either order, so wait for both.
    ASSERT_TRUE(waitUntil([&] { return counted.size() == 1 && replayed.size() == 1; }));

    ASSERT_EQ(http.requests.size(), 3);
    EXPECT_EQ(items(http.requests[0].query()),
        (QList<std::pair<QString, QString>> { { "action", "getflexpaper" }, { "room", "r1" } }));
    // The first request to /api/ was for the document list, so the replay is at index 1. Filtering
    // by path keeps this independent of whether the replay or the count was requested first.
    const auto replay = http.requestsTo("/api/").value(1);
    EXPECT_EQ(items(replay.query()),
        (QList<std::pair<QString, QString>> { { "action", "getwhiteboard" },
            { "flexpaper", "/files/lesson.pdf" }, { "page", "2" }, { "room", "r1" } }));
    const auto count = http.requestsTo("/files/lesson/file.txt").value(0);
    EXPECT_EQ(items(count.query()),
        (QList<std::pair<QString, QString>> {
            { "action", "get" }, { "flexpaper", "/files/lesson.pdf" }, { "page", "2" } }));

    EXPECT_EQ(document.doclist().size(), 2);
    EXPECT_EQ(document.path(), "/files/lesson.pdf");
    EXPECT_EQ(document.page(), 2);
    EXPECT_EQ(document.totalPage(), 12);
    ASSERT_EQ(shown.size(), 1);
    // The page picture lies in the folder cut from the document's address and is named after the
    // page.
    EXPECT_EQ(shown[0][0].toUrl(), QUrl(http.base() + "/files/lesson/2.jpg"));
    const QJsonObject first = replayed[0][0].toJsonObject();
    EXPECT_EQ(first.value("name"), "11");
    // rectangle() sets no id or fromid; the model adds 0 for both on replay.
    EXPECT_EQ(first.value("id"), 0);
    EXPECT_EQ(first.value("fromid"), 0);
}

TEST_F(WhiteboardDocumentTest, ReplayAppliesDrawingOnlyAndStopsAtTextThatIsNotJson)
{
    QJsonArray body;
    const auto add = [&](const QJsonObject& message) {
        body.append(
            QJsonObject { { "message", QString::fromUtf8(QJsonDocument(message).toJson()) } });
    };
    add(rectangle("1"));
    add({ { "action", "broadcast" }, { "type", "whiteboardpage" }, { "page", 3 } });
    add({ { "action", "broadcast" }, { "type", "showflexpaper" }, { "flexpaper", "/b.pdf" } });
    add({ { "action", "public_msg" }, { "type", "whiteboardRectang" }, { "name", "2" } });
    add({ { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "1" } });
    body.append(QJsonObject { { "message", "{not json" } });
    add(rectangle("3"));
    http.answer("/api/", json(body));
    QSignalSpy started(&document, &WhiteboardDocument::replayStarted);
    QSignalSpy replayed(&document, &WhiteboardDocument::messageReplayed);

    document.showDocument("/a.pdf");
    // The replay may take several turns of the event loop on a busy machine.
    ASSERT_TRUE(waitUntil([&] { return started.size() == 1 && replayed.size() >= 2; }));
    runEventLoop(50); // the unreadable message ends it: nothing after it follows
    ASSERT_EQ(replayed.size(), 2);
    EXPECT_EQ(replayed[0][0].toJsonObject().value("name"), "1");
    EXPECT_EQ(replayed[1][0].toJsonObject().value("type"), "whiteboardremove");
}

TEST_F(WhiteboardDocumentTest, FailedOrUnreadableAnswersChangeNothing)
{
    // The body is valid, so the status 500 alone has to stop the replay.
    http.answer("/api/", [](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 500, stored({ rectangle("1") }) };
    });
    http.answer("/a/file.txt", "twelve");
    QSignalSpy started(&document, &WhiteboardDocument::replayStarted);
    QSignalSpy counted(&document, &WhiteboardDocument::pageCountChanged);

    document.showDocument("/a.pdf");
    // An unreadable count still emits the signal, with 0 pages.
    ASSERT_TRUE(waitUntil([&] { return counted.size() == 1; }));
    EXPECT_EQ(document.totalPage(), 0);
    runEventLoop(100);
    EXPECT_EQ(started.size(), 0);

    // Too large for a 32-bit int, so the result is held to maxPageCount.
    http.answer("/a/file.txt", "99999999999");
    document.showDocument("/a.pdf");
    ASSERT_TRUE(waitUntil([&] { return counted.size() == 2; }));
    EXPECT_EQ(document.totalPage(), WhiteboardDocument::maxPageCount);
}

// Two quick page changes: the first page's late answer must not land on the second.
TEST_F(WhiteboardDocumentTest, AnswersForAnotherPageOrDocumentAreDropped)
{
    // Page 1 is answered 300 ms late and page 2 at once. The name carries document and page, so it
    // shows whose answer was replayed.
    http.answer("/api/", [](const ScriptedHttpServer::Request& request) {
        const QString page = request.query().queryItemValue("page");
        const QString path = request.query().queryItemValue("flexpaper", QUrl::FullyDecoded);
        return ScriptedHttpServer::Answer { 200, stored({ rectangle(path + "#" + page) }),
            page == "1" ? 300 : 0 };
    });
    QSignalSpy replayed(&document, &WhiteboardDocument::messageReplayed);

    document.showDocument("/a.pdf");
    document.receivePage(2);
    ASSERT_TRUE(waitUntil([&] { return replayed.size() == 1; }));
    // Longer than the 300 ms delay, so the answer for page 1 has had time to arrive.
    runEventLoop(500);
    ASSERT_EQ(replayed.size(), 1);
    EXPECT_EQ(replayed[0][0].toJsonObject().value("name"), "/a.pdf#2");
}

TEST_F(WhiteboardDocumentTest, APageCountForAnotherDocumentIsDropped)
{
    http.answer("/api/", stored({}));
    // This count arrives after /b.pdf is shown and would overwrite 7 with 5 if it were accepted.
    http.answer("/a/file.txt", "5", 300);
    http.answer("/b/file.txt", "7");
    QSignalSpy counted(&document, &WhiteboardDocument::pageCountChanged);

    document.showDocument("/a.pdf");
    document.showDocument("/b.pdf");
    ASSERT_TRUE(waitUntil([&] { return counted.size() == 1; }));
    runEventLoop(500);
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(document.totalPage(), 7);
}

// A large replay is read over several turns and arrives whole and in order, up to its
// bound.
TEST_F(WhiteboardDocumentTest, ALargeReplayArrivesWholeAndInOrder)
{
    QList<QJsonObject> many;
    for (int i = 0; i < int(WhiteboardDocument::maxReplayed) + 10; ++i)
        many.append(rectangle(QString::number(i)));
    http.answer("/api/", stored(many));
    QSignalSpy replayed(&document, &WhiteboardDocument::messageReplayed);
    document.showDocument("/a.pdf");
    ASSERT_TRUE(
        waitUntil([&] { return replayed.size() == WhiteboardDocument::maxReplayed; }, 60000));
    for (qsizetype i = 0; i < replayed.size(); ++i)
        ASSERT_EQ(replayed[i][0].toJsonObject().value("name"), QString::number(i));
    runEventLoop(50);
    EXPECT_EQ(replayed.size(), WhiteboardDocument::maxReplayed);
}
