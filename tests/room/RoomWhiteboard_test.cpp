#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

class RoomWhiteboardTest : public ::testing::Test {
protected:
    explicit RoomWhiteboardTest(QStringList roomArguments = {})
        : m_room(std::move(roomArguments))
    {
    }

    void SetUp() override { ASSERT_TRUE(m_room.start()); }

    // Blocks until the reply is finished or the wait runs out, and returns the body without
    // looking at the status. A page that does not exist is seen by its empty body.
    QByteArray get(const QString& pathAndQuery)
    {
        QNetworkReply* reply
            = m_network.get(QNetworkRequest(QUrl(m_room.httpBase() + pathAndQuery)));
        waitUntil([&] { return reply->isFinished(); });
        // Deletion is deferred to the event loop, so the reply can still be read on the next line.
        reply->deleteLater();
        return reply->readAll();
    }

    // The names of the stored objects of a page, in order.
    QStringList stored(const QString& document, int page)
    {
        QUrlQuery query;
        query.addQueryItem("action", "getwhiteboard");
        // addQueryItem() takes its value in percent-encoded form, so a plain "%" in a document
        // address could be read as the start of an escape.
        query.addQueryItem("flexpaper", QString::fromLatin1(QUrl::toPercentEncoding(document)));
        query.addQueryItem("page", QString::number(page));
        query.addQueryItem("room", "r");
        const QJsonArray body
            = QJsonDocument::fromJson(get("/api/?" + query.toString(QUrl::FullyEncoded)))
                  .object()
                  .value("body")
                  .toArray();
        QStringList names;
        // Each entry wraps the relayed message as JSON text, which needs its own parse before the
        // name can be read. An object without a name yields an empty string, so the length of the
        // list still equals the number of stored entries.
        for (const QJsonValue& entry : body)
            names.append(
                QJsonDocument::fromJson(entry.toObject().value("message").toString().toUtf8())
                    .object()
                    .value("name")
                    .toString());
        return names;
    }

    LocalRoom m_room;
    QNetworkAccessManager m_network;
};

// Builds a drawing broadcast. The document address and page given here are the ones stored() later
// asks for.
QJsonObject object(const QString& type, const QString& name, const QString& document, int page)
{
    return { { "action", "broadcast" }, { "type", type }, { "name", name },
        { "flexpaper", document }, { "page", page } };
}

} // namespace

TEST_F(RoomWhiteboardTest, ServesTheSampleDocumentWithItsPagesAndPageCount)
{
    const QJsonArray list = QJsonDocument::fromJson(get("/api/?action=getflexpaper&room=r"))
                                .object()
                                .value("body")
                                .toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject().value("status").toString(), "1");
    const QUrl document(list[0].toObject().value("url").toString());
    // Compares the path alone, as the host and port depend on the running room.
    EXPECT_EQ(document.path(), "/docs/lesson.pdf");
    // The answer is the page count as text, trimmed of surrounding white space. It agrees with the
    // images: 5.jpg is the last page and 6.jpg gives nothing.
    EXPECT_EQ(get("/docs/lesson/file.txt?action=get&page=1").trimmed(), "5");
    const QImage page = QImage::fromData(get("/docs/lesson/5.jpg"));
    EXPECT_EQ(page.size(), QSize(892, 631));
    EXPECT_TRUE(get("/docs/lesson/6.jpg").isEmpty());
}

TEST_F(RoomWhiteboardTest, KeepsTheRelayedObjectsPerPageForReplay)
{
    RoomWatcher host(m_room.wsPort(), "r", "1");
    // A second room using the same document and page number, to show that objects are kept per
    // room as well.
    RoomWatcher elsewhere(m_room.wsPort(), "other", "2");
    ASSERT_TRUE(host.waitOpen() && elsewhere.waitOpen());
    const QString doc = "http://127.0.0.1/docs/lesson.pdf";
    host.send(object("whiteboardRectang", "10", doc, 1));
    host.send(object("whiteboardLine", "11", doc, 1));
    host.send(object("whiteboarddrag", "10", doc, 1));
    host.send(object("whiteboardText", "12", doc, 2));
    host.send(object("whiteboardpage", "", doc, 2));
    elsewhere.send(object("whiteboardRectang", "13", doc, 1));
    // The sender gets its own broadcasts back, so five means that all five were relayed. The other
    // room's watcher sees just its own one.
    ASSERT_TRUE(waitUntil([&] { return host.received("broadcast").size() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return elsewhere.received("broadcast").size() == 1; }));
    // The drag of "10" is kept as a further entry after "11" and does not replace the first "10",
    // so a replay repeats the steps in order. Object "13" from the other room is absent.
    EXPECT_EQ(stored(doc, 1), (QStringList { "10", "11", "10" }));
    // The "whiteboardpage" message for page 2 is relayed but not stored.
    EXPECT_EQ(stored(doc, 2), QStringList { "12" });

    // A removal names no page: it removes by whole name across the room's pages.
    host.send({ { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "1,12" } });
    host.send({ { "action", "broadcast" }, { "type", "whiteboardclear" }, { "flexpaper", doc },
        { "page", 1 } });
    // Five from before plus the removal and the clear.
    ASSERT_TRUE(waitUntil([&] { return host.received("broadcast").size() == 7; }));
    // Page 1 is emptied by the clear, which names it; page 2 by the removal, since "12" was its
    // one object.
    EXPECT_TRUE(stored(doc, 1).isEmpty());
    EXPECT_TRUE(stored(doc, 2).isEmpty());
}

class BoundedRoomWhiteboardTest : public RoomWhiteboardTest {
protected:
    BoundedRoomWhiteboardTest()
        : RoomWhiteboardTest({ "--board-page-limit", "3", "--board-total-limit", "5" })
    {
    }
};

// Past its bounds the store drops the oldest messages: of the page, then of all pages.
TEST_F(BoundedRoomWhiteboardTest, KeepsTheNewestObjectsPerPageAndInAll)
{
    RoomWatcher host(m_room.wsPort(), "r", "1");
    ASSERT_TRUE(host.waitOpen());
    const QString doc = "http://127.0.0.1/docs/lesson.pdf";
    int sent = 0;
    const auto send = [&](const QString& name, int page) {
        host.send(object("whiteboardRectang", name, doc, page));
        ++sent;
    };
    for (const char* name : { "1", "2", "3", "4" })
        send(name, 1);
    ASSERT_TRUE(waitUntil([&] { return host.received("broadcast").size() == sent; }));
    EXPECT_EQ(stored(doc, 1), (QStringList { "2", "3", "4" }));

    // Five in all: the oldest of all pages goes first, whichever page it is on.
    send("5", 2);
    send("6", 2);
    send("7", 3);
    ASSERT_TRUE(waitUntil([&] { return host.received("broadcast").size() == sent; }));
    EXPECT_EQ(stored(doc, 1), (QStringList { "3", "4" }));
    EXPECT_EQ(stored(doc, 2), (QStringList { "5", "6" }));
    EXPECT_EQ(stored(doc, 3), (QStringList { "7" }));

    // A removal frees its place: nothing else goes for the next one.
    host.send({ { "action", "broadcast" }, { "type", "whiteboardremove" }, { "list", "5" } });
    ++sent;
    send("8", 3);
    ASSERT_TRUE(waitUntil([&] { return host.received("broadcast").size() == sent; }));
    EXPECT_EQ(stored(doc, 1), (QStringList { "3", "4" }));
    EXPECT_EQ(stored(doc, 2), (QStringList { "6" }));
    EXPECT_EQ(stored(doc, 3), (QStringList { "7", "8" }));
}
