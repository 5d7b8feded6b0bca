/*
 * Tests the local room server that other tests can use in place of a real one, over both of its
 * channels. Watchers connect by WebSocket to a named room, send actions and record what they
 * receive, while plain HTTP requests cover the counts, the fixed addresses and the upload. Replies
 * arrive asynchronously, so a test waits for the last message it expects and then checks the ones
 * before it. Each test starts its own server, so no members or chat carry over.
 */
#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {

using testsupport::runEventLoop;
using testsupport::waitUntil;

// Lists travel as JSON text inside a string field, so they need a second parse. A missing field or
// text that is no array gives an empty array, which the size checks in the tests then catch.
QJsonArray inner(const QJsonObject& message, const char* key)
{
    return QJsonDocument::fromJson(message.value(QLatin1String(key)).toString().toUtf8()).array();
}

class LocalRoomTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_room.start()); }

    // Makes a request look synchronous by running the event loop until the reply has finished.
    // deleteLater() may come before readAll() because the reply is only deleted on a later
    // event-loop turn.
    QByteArray get(const QString& path)
    {
        QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(m_room.httpBase() + path)));
        waitUntil([&] { return reply->isFinished(); });
        reply->deleteLater();
        return reply->readAll();
    }

    LocalRoom m_room;
    QNetworkAccessManager m_network;
};

TEST_F(LocalRoomTest, AnnouncesJoinsAnswersUsersAndAnnouncesExits)
{
    // The first watcher must be connected before the second one joins, or it would miss the
    // announcement.
    RoomWatcher a(m_room.wsPort(), "r", "1");
    ASSERT_TRUE(a.waitOpen());
    RoomWatcher b(m_room.wsPort(), "r", "2");
    ASSERT_TRUE(b.waitOpen());
    RoomWatcher elsewhere(m_room.wsPort(), "other", "3");
    ASSERT_TRUE(elsewhere.waitOpen());
    ASSERT_TRUE(waitUntil([&] { return a.user("joined", "w2").has_value(); }));
    EXPECT_EQ(a.user("joined", "w2")->value("sharescreen").toString(), "off");

    b.send({ { "action", "get_users" } });
    ASSERT_TRUE(waitUntil([&] { return !b.received("get_users").isEmpty(); }));
    const QJsonArray users = inner(b.received("get_users").first(), "users");
    ASSERT_EQ(users.size(), 2);
    // Both members of the room are listed, the asking one included, with the first to join in
    // front.
    EXPECT_EQ(users[0].toObject().value("id").toString(), "1");
    EXPECT_EQ(users[1].toObject().value("username").toString(), "watcher");

    // The HTTP count must agree with the WebSocket side: 2 while both are connected, and 1 after
    // the exit has been announced.
    EXPECT_EQ(QJsonDocument::fromJson(get("/api/?action=getusernum&room=r"))
                  .object()
                  .value("body")
                  .toInt(),
        2);
    b.close();
    ASSERT_TRUE(waitUntil([&] { return a.user("exit", "w2").has_value(); }));
    EXPECT_EQ(QJsonDocument::fromJson(get("/api/?action=getusernum&room=r"))
                  .object()
                  .value("body")
                  .toInt(),
        1);
    EXPECT_FALSE(elsewhere.user("joined", "w1").has_value());
}

TEST_F(LocalRoomTest, RelaysToTheWholeRoomWithTheSenderAndKeepsTheChat)
{
    RoomWatcher a(m_room.wsPort(), "r", "1");
    RoomWatcher b(m_room.wsPort(), "r", "2");
    RoomWatcher elsewhere(m_room.wsPort(), "other", "3");
    ASSERT_TRUE(a.waitOpen() && b.waitOpen() && elsewhere.waitOpen());

    a.send({ { "action", "broadcast" }, { "type", "hand" }, { "id", "1" } });
    a.send({ { "action", "public_msg" }, { "userid", "1" }, { "message", "first" } });
    a.send({ { "action", "public_msg" }, { "userid", "1" }, { "message", "second" } });
    // Keys and values are comma-separated lists matched by position, so both video and mic become
    // "on".
    a.send({ { "action", "changeuserfields" }, { "id", "1" }, { "keys", "video,mic" },
        { "values", "on,on" } });
    for (RoomWatcher* watcher : { &a, &b }) {
        // This was sent last, so once it has arrived the earlier messages are expected to be there
        // too. The sender is among the receivers.
        ASSERT_TRUE(waitUntil([&] { return !watcher->received("changeuserfields").isEmpty(); }));
        EXPECT_EQ(watcher->received("broadcast").size(), 1);
        ASSERT_EQ(watcher->received("public_msg").size(), 2);
        const QJsonObject chat = watcher->received("public_msg").first();
        EXPECT_EQ(inner(chat, "data")[0].toObject().value("message").toString(), "first");
        EXPECT_EQ(QJsonDocument::fromJson(chat.value("user").toString().toUtf8())
                      .object()
                      .value("id")
                      .toString(),
            "1");
    }
    EXPECT_TRUE(elsewhere.received("broadcast").isEmpty());
    EXPECT_TRUE(elsewhere.received("public_msg").isEmpty());

    // The history comes newest first; the changed fields are in the room's records.
    RoomWatcher late(m_room.wsPort(), "r", "4");
    ASSERT_TRUE(late.waitOpen());
    // The history is requested first, so the answer to get_users also marks the point where the
    // history should have come.
    late.send({ { "action", "chathistory" } });
    late.send({ { "action", "get_users" } });
    ASSERT_TRUE(waitUntil([&] { return !late.received("get_users").isEmpty(); }));
    ASSERT_EQ(late.received("chathistory").size(), 1);
    const QJsonArray history = inner(late.received("chathistory").first(), "data");
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].toObject().value("message").toString(), "second");
    // The change was made before this watcher joined, so it can only come from what the server has
    // stored.
    EXPECT_EQ(
        inner(late.received("get_users").first(), "users")[0].toObject().value("video").toString(),
        "on");
}

TEST_F(LocalRoomTest, DeliversPrivateMessagesToTheTargetAndTheSender)
{
    RoomWatcher a(m_room.wsPort(), "r", "1");
    RoomWatcher b(m_room.wsPort(), "r", "2");
    RoomWatcher c(m_room.wsPort(), "r", "3");
    ASSERT_TRUE(a.waitOpen() && b.waitOpen() && c.waitOpen());
    // The action's name is matched letter for letter, so it has to keep this spelling both here
    // and in the server.
    a.send({ { "action", "priavte_msg" }, { "touser", QJsonObject { { "userid", "2" } } },
        { "message", "hi" } });
    ASSERT_TRUE(waitUntil([&] { return !b.received("priavte_msg").isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !a.received("priavte_msg").isEmpty(); }));
    // Nothing signals that a message was not delivered, so the third watcher gets 100 ms in which
    // a stray copy could arrive.
    runEventLoop(100);
    EXPECT_TRUE(c.received("priavte_msg").isEmpty());
}

TEST_F(LocalRoomTest, ServesTheOperatorAndMeetingAddresses)
{
    const QJsonObject info
        = QJsonDocument::fromJson(get("/index.php/api/getRoomInfo?room=5")).object();
    EXPECT_TRUE(info.value("body").toObject().contains("note"));
    // Both paths have to give the same answer.
    EXPECT_EQ(QJsonDocument::fromJson(get("/api/getRoomInfo?room=5")).object(), info);
    const QJsonObject update
        = QJsonDocument::fromJson(get("/resignpath/config/checkupdate.txt")).object();
    EXPECT_EQ(update.value("android").toObject().value("version").toDouble(), 2);
    EXPECT_TRUE(QJsonDocument::fromJson(get("/api/?action=getsharefile&room=5"))
                    .object()
                    .value("body")
                    .isArray());
    EXPECT_TRUE(get("/wap/?device=android").contains("gotomeeting"));

    // The sides differ so that a swapped width and height would be noticed.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        "form-data; name=\"Filedata\"; filename=\"a.png\"");
    part.setBody(png);
    multipart->append(part);
    QNetworkReply* reply
        = m_network.post(QNetworkRequest(QUrl(m_room.httpBase() + "/upload")), multipart);
    // The request reads from the multipart while it is being sent, so it must live as long as the
    // reply; as its child it is deleted with it.
    multipart->setParent(reply);
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    // The answer has the form address&width&height, here ending in "&7&5".
    const QStringList answer = QString::fromUtf8(reply->readAll()).split('&');
    reply->deleteLater();
    ASSERT_EQ(answer.size(), 3);
    EXPECT_EQ(answer[1], "7");
    EXPECT_EQ(answer[2], "5");
    ASSERT_TRUE(answer[0].startsWith(m_room.httpBase() + "/uploads/"));
    // get() adds the server's base again, so it is cut from the returned address first. Decoding
    // the download to 7 by 5 shows that the picture was stored and is served.
    EXPECT_EQ(QImage::fromData(get(answer[0].mid(m_room.httpBase().size()))).size(), QSize(7, 5));
}

} // namespace
