#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

// A host ("5") and a student ("2") in one room. Every check ends with a hand from the
// student: the room keeps each connection's order, so once the marker has arrived at
// both, anything relayed before it has arrived too.
class RelayRulesTest : public ::testing::Test {
protected:
    // The default argument keeps the fixture default-constructible, which TEST_F needs, while a
    // derived fixture can still pass arguments to the room.
    explicit RelayRulesTest(QStringList roomArguments = {})
        : m_room(std::move(roomArguments))
    {
    }

    // The room has to start before the watchers are made, because they take its port. A failed
    // assertion here makes the framework skip the test body. The last two arguments of a watcher
    // are the user id and the role, so the host is user "1" and the student is user "2".
    void SetUp() override
    {
        ASSERT_TRUE(m_room.start());
        m_host = std::make_unique<RoomWatcher>(m_room.wsPort(), "r", "1", "5");
        m_student = std::make_unique<RoomWatcher>(m_room.wsPort(), "r", "2", "2");
        ASSERT_TRUE(m_host->waitOpen() && m_student->waitOpen());
    }

    // Returns once everything sent so far has reached both, or been dropped.
    void flush()
    {
        // A new id per call keeps a hand from an earlier flush from satisfying this one: the
        // second call waits for "2" and ignores the stored "1".
        const QString id = QString::number(++m_markers);
        m_student->send({ { "action", "broadcast" }, { "type", "hand" }, { "id", id } });
        for (RoomWatcher* watcher : { m_host.get(), m_student.get() }) {
            // An assertion in a void helper returns from the helper alone, so after a timeout the
            // test records the failure and still runs its remaining checks.
            ASSERT_TRUE(waitUntil([&] {
                const QList<QJsonObject> hands = watcher->received("broadcast");
                return std::any_of(hands.begin(), hands.end(), [&](const QJsonObject& m) {
                    return m.value("type") == "hand" && m.value("id") == id;
                });
            }));
        }
    }

    // Counts by action and then by type. A message without a type reads as an empty string and so
    // matches none of the types asked for here.
    static int count(const RoomWatcher& watcher, const QString& action, const QString& type)
    {
        const QList<QJsonObject> messages = watcher.received(action);
        return int(std::count_if(messages.begin(), messages.end(),
            [&](const QJsonObject& m) { return m.value("type").toString() == type; }));
    }

    // Reads one field of user "2" from the room's list, asked for through the host. It returns an
    // empty string when the user or the key is absent, which fails a comparison with values such
    // as "on" or "2".
    QString studentField(const QString& key)
    {
        m_host->send({ { "action", "get_users" } });
        const qsizetype before = m_host->received("get_users").size();
        // Earlier answers stay in the watcher, so the wait is for one more than before; a plain
        // check for any answer would let a second call read stale fields.
        EXPECT_TRUE(waitUntil([&] { return m_host->received("get_users").size() > before; }));
        // The "users" value is JSON text inside a JSON string, so it has to be parsed a second
        // time to become an array.
        const QJsonArray users = QJsonDocument::fromJson(
            m_host->received("get_users").last().value("users").toString().toUtf8())
                                     .array();
        for (const QJsonValue& user : users) {
            if (user.toObject().value("id") == "2")
                return user.toObject().value(key).toString();
        }
        return {};
    }

    // Keys and values are comma-separated lists matched by position: "role,gag" with "2,1" sets
    // role to 2 and gag to 1.
    static QJsonObject fields(const QString& id, const QString& keys, const QString& values)
    {
        return { { "action", "changeuserfields" }, { "id", id }, { "keys", keys },
            { "values", values } };
    }

    // Declared before the watchers so that it is destroyed after them; the connections go away
    // while the room still exists.
    LocalRoom m_room;
    std::unique_ptr<RoomWatcher> m_host;
    std::unique_ptr<RoomWatcher> m_student;
    int m_markers = 0;
};

// Shared by the dropping test and the relaying test, so a type added here is checked for both
// roles.
const QStringList hostTypes { "forceexit", "sendcmd", "gag", "calltheroll", "sharescreen",
    "showflexpaper", "whiteboardpdfscroller", "showbrowser", "closeallfile", "filebrowserplay",
    "filebrowserpause" };

TEST_F(RelayRulesTest, HostCommandsFromAStudentAreDroppedWithoutAnEcho)
{
    for (const QString& type : hostTypes) {
        // The extra fields aim at the host: taken at its word, the "sendcmd" among these would
        // give user "1" the role 2.
        m_student->send({ { "action", "broadcast" }, { "type", type }, { "id", "1" },
            { "touser", QJsonObject { { "id", "1" } } }, { "newrole", "2" } });
    }
    // The spelling "priavte_msg" is the action string used for sending and for counting, so it
    // must stay the same in both places.
    m_student->send({ { "action", "priavte_msg" }, { "type", "forceexit" },
        { "touser", QJsonObject { { "userid", "w1" } } } });
    flush();
    for (const QString& type : hostTypes) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(count(*m_host, "broadcast", type), 0);
        // The student's own copy is checked too, since relayed broadcasts also come back to their
        // sender.
        EXPECT_EQ(count(*m_student, "broadcast", type), 0);
    }
    EXPECT_TRUE(m_host->received("priavte_msg").isEmpty());
    EXPECT_TRUE(m_student->received("priavte_msg").isEmpty());
}

TEST_F(RelayRulesTest, HostCommandsFromTheHostAreRelayed)
{
    for (const QString& type : hostTypes)
        m_host->send({ { "action", "broadcast" }, { "type", type }, { "id", "9" } });
    m_host->send({ { "action", "priavte_msg" }, { "type", "forceexit" },
        { "touser", QJsonObject { { "userid", "2" } } } });
    flush();
    for (const QString& type : hostTypes) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(count(*m_student, "broadcast", type), 1);
    }
    EXPECT_EQ(m_student->received("priavte_msg").size(), 1);
}

// Drawing and paging need the right to draw: a host role, or the host's grant of the
// whiteboard, which the room has relayed and so knows.
TEST_F(RelayRulesTest, TheWhiteboardIsDrawnAndPagedOnlyWithTheRightToDraw)
{
    const QStringList boardTypes { "whiteboardpage", "whiteboardLine", "whiteboardText",
        "whiteboardRectang", "whiteboardCycle", "whiteboardEllipse", "whiteboardImage",
        "whiteboarddrag", "whiteboardremove", "whiteboardclear", "whiteboardArrow",
        "whiteboardStraightLine" };
    const auto sendAll = [&](RoomWatcher& from) {
        for (const QString& type : boardTypes)
            from.send({ { "action", "broadcast" }, { "type", type }, { "page", 2 } });
        flush();
    };
    const auto relayed = [&](int times) {
        for (const QString& type : boardTypes) {
            SCOPED_TRACE(type.toStdString());
            EXPECT_EQ(count(*m_host, "broadcast", type), times);
            EXPECT_EQ(count(*m_student, "broadcast", type), times);
        }
    };
    sendAll(*m_student);
    relayed(0);
    sendAll(*m_host);
    relayed(1);
    m_host->send(fields("2", "whiteboard", "on"));
    sendAll(*m_student);
    relayed(2);
    m_host->send(fields("2", "whiteboard", "off"));
    sendAll(*m_student);
    relayed(2);
}

TEST_F(RelayRulesTest, AStudentChangesOnlyItsOwnNameAndGivesBackTheFloor)
{
    struct Case {
        const char* what;
        QJsonObject message;
        bool relayed;
    };
    // The flag tells whether the whole message is relayed. A single forbidden key is enough to
    // drop it: "username,role" fails although "username" alone passes. Turning video and mic off
    // needs no grant, while turning them on does.
    const Case cases[] = {
        { "the host's fields", fields("1", "role,gag", "2,1"), false },
        { "the host's name", fields("1", "username", "x"), false },
        { "own role", fields("2", "role", "5"), false },
        { "own whiteboard", fields("2", "whiteboard", "on"), false },
        { "own name with a role", fields("2", "username,role", "n,5"), false },
        { "own floor without a grant", fields("2", "video,mic", "on,on"), false },
        { "own microphone alone", fields("2", "mic", "on"), false },
        { "own name", fields("2", "username", "新名字"), true },
        { "own floor given back", fields("2", "video,mic", "off,off"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The host's count serves as the base for both watchers, because a relayed case adds one
        // to each. After "own name" both stand at 1, and "own floor given back" takes both to 2.
        const qsizetype before = m_host->received("changeuserfields").size();
        m_student->send(c.message);
        flush();
        EXPECT_EQ(m_host->received("changeuserfields").size() - before, c.relayed ? 1 : 0);
        EXPECT_EQ(m_student->received("changeuserfields").size() - before, c.relayed ? 1 : 0);
    }
    // Checks the room's record as well as the traffic: the refused role and whiteboard changes
    // must not have been stored silently.
    EXPECT_EQ(studentField("role"), "2");
    EXPECT_EQ(studentField("whiteboard"), "off");
}

TEST_F(RelayRulesTest, TheHostsGrantLetsTheStudentAskForMore)
{
    m_student->send(fields("2", "video,mic", "on,on"));
    flush();
    EXPECT_TRUE(m_host->received("changeuserfields").isEmpty());

    // The grant covers mic and whiteboard but not video. The request that follows is the same one
    // that was dropped above, so the granted microphone is what makes the difference.
    m_host->send(fields("2", "mic,whiteboard", "on,on"));
    flush();
    EXPECT_EQ(studentField("mic"), "on");
    // With the microphone granted, the student's floor request asks for the camera too.
    m_student->send(fields("2", "video,mic", "on,on"));
    flush();
    // Two: the host's grant and the student's second request. The first request never arrived.
    EXPECT_EQ(m_host->received("changeuserfields").size(), 2);
    EXPECT_EQ(studentField("video"), "on");
}

TEST_F(RelayRulesTest, APromotionRelayedFromTheHostMakesTheStudentAHost)
{
    // A relayed "sendcmd" with a newrole also changes the role the room keeps for the user in
    // touser, and the later checks on that user's messages go by the new role.
    m_host->send({ { "action", "broadcast" }, { "type", "sendcmd" },
        { "touser", QJsonObject { { "id", "2" } } }, { "newrole", "3" } });
    flush();
    EXPECT_EQ(studentField("role"), "3");
    m_student->send({ { "action", "broadcast" }, { "type", "closeallfile" } });
    m_student->send(fields("1", "gag", "1"));
    flush();
    EXPECT_EQ(count(*m_host, "broadcast", "closeallfile"), 1);
    EXPECT_EQ(m_host->received("changeuserfields").size(), 1);

    // The new role is a number here and text in the promotion above, so both forms are covered.
    m_host->send({ { "action", "broadcast" }, { "type", "sendcmd" },
        { "touser", QJsonObject { { "id", "2" } } }, { "newrole", 2 } });
    m_student->send({ { "action", "broadcast" }, { "type", "closeallfile" } });
    flush();
    // Still one, the copy relayed while the student was promoted; the later one is dropped.
    EXPECT_EQ(count(*m_host, "broadcast", "closeallfile"), 1);
}

// Same room, users and helpers, with the room started with --auto-mic.
class AutoMicRoomTest : public RelayRulesTest {
protected:
    AutoMicRoomTest()
        : RelayRulesTest({ QStringLiteral("--auto-mic") })
    {
    }
};

TEST_F(AutoMicRoomTest, AStudentTakesTheFloorWithoutAGrant)
{
    m_student->send(fields("2", "video,mic", "on,on"));
    m_student->send(fields("2", "whiteboard", "on"));
    flush();
    // One of the two messages gets through. The argument lifts the grant for video and mic, but
    // the whiteboard still needs the host.
    EXPECT_EQ(m_host->received("changeuserfields").size(), 1);
    EXPECT_EQ(studentField("video"), "on");
    EXPECT_EQ(studentField("whiteboard"), "off");
}

} // namespace
