/*
 * Exercises the application's static state: defaults, start-up from stored choices, role rights,
 * record lists, signals and overrides from a settings file. Most tests prepare fields or stored
 * values, call one operation, then read the same statics back or count signals with a spy. Because
 * that state is global to the process, the tests depend on the fixture's reset and not on their
 * order.
 */
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/ConfigFile.h"
#include "model/Model.h"
#include "model/Role.h"
#include "model/User.h"
#include "util/Settings.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

class ModelTest : public ::testing::Test {
protected:
    // Resetting on both sides gives a test the defaults even after one outside this fixture, and
    // leaves none of its changes behind.
    void SetUp() override { Model::resetForTests(); }
    void TearDown() override { Model::resetForTests(); }
};

// Records are held by shared pointer, so one of them can sit in several lists at once.
RecordPtr record(const QString& id)
{
    return std::make_shared<Record>(QJsonObject { { "id", id } });
}

TEST_F(ModelTest, DefaultsOfTheParticipantAndTheSettings)
{
    EXPECT_EQ(App::version.get(), 2);
    EXPECT_EQ(App::code.get(), "h263");
    EXPECT_EQ(App::os.get(), "mobile");
    EXPECT_EQ(App::handtime.get(), 15);
    EXPECT_EQ(App::resolution.get(), "640x480");
    EXPECT_EQ(App::rtmpserver.get(), "custom");
    EXPECT_EQ(App::forceexitmessage.get(), "您被管理员请出了课堂");
    EXPECT_TRUE(App::roominfo->isNull());
    EXPECT_EQ(App::redirecturl.get(), App::website.get());
    EXPECT_TRUE(App::imurl->endsWith(":8086/websocket/?request="));
    EXPECT_TRUE(App::flexpaper->endsWith(":8086/api/?action=getflexpaper&room={room}"));
    EXPECT_EQ(User::username.get(), "游客手机端");
    EXPECT_EQ(User::role.get(), "4");
    EXPECT_EQ(User::room.get(), "5");
    EXPECT_TRUE(User::avatar->isNull());
    // "user" and a whole number from 100 to 1000.
    ASSERT_TRUE(User::id->startsWith("user"));
    // For "user537" this reads 537. A suffix that is no number reads as 0 and fails the range
    // check.
    const int n = User::id->mid(4).toInt();
    EXPECT_GE(n, 100);
    EXPECT_LE(n, 1000);
    EXPECT_EQ(Settings::token->size(), 3);
}

TEST_F(ModelTest, FieldsAnnounceChangesOnce)
{
    QSignalSpy spy(&User::registry().notifier(), &FieldNotifier::changed);
    // The second assignment brings no new value, so it must stay silent: one signal in all, whose
    // first argument is the field's name.
    User::video = "on";
    User::video = "on";
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "video");
}

TEST_F(ModelTest, InitWithoutCamerasAndWithStoredChoices)
{
    // Stored choices have to be in place before init, which reads them. "02" comes back as "2", so
    // the index is taken as a number and not copied as text.
    App::setcookie("resolution", "320x240");
    App::setcookie("micindex", "02");
    App::init({});
    EXPECT_EQ(App::os.get(), "lin");
    EXPECT_EQ(App::cameraindex.get(), "-1");
    EXPECT_EQ(App::micindex.get(), "2");
    EXPECT_EQ(App::resolution.get(), "320x240");
}

TEST_F(ModelTest, InitKeepsAStoredCameraThatIsStillListed)
{
    struct Case {
        QStringList cameras;
        QString stored; // null: nothing stored
        QString expected;
    };
    // With nothing stored the last camera is chosen, index 2 of three. A stored index is kept
    // while it lies in the list: "1" stays, but "3" is one past the end and "x" is no number, so
    // both give "2". "-1" does not survive once a camera exists, and an empty list gives "-1"
    // whatever was stored.
    const Case cases[] = {
        { { "a", "b", "c" }, QString(), "2" },
        { { "a", "b", "c" }, "1", "1" },
        { { "a", "b", "c" }, "3", "2" },
        { { "a", "b", "c" }, "x", "2" },
        { { "a" }, "-1", "0" },
        { {}, "0", "-1" },
    };
    for (const Case& c : cases) {
        // Starting each case from a reset model keeps the index stored by the case before from
        // deciding this one.
        Model::resetForTests();
        if (!c.stored.isNull())
            App::setcookie("cameraindex", c.stored);
        App::init(c.cameras);
        EXPECT_EQ(App::cameraindex.get(), c.expected)
            << c.cameras.join(",").toStdString() << " " << c.stored.toStdString();
    }
}

TEST_F(ModelTest, InitEmptiesTheListsInOrder)
{
    QStringList order;
    // Declared after `order`, so it is destroyed first and its connections end before the list
    // they write to is gone. The observed lists outlive this test and are reset again in TearDown.
    QObject listener;
    for (ObservableList* list :
        { &App::userlist(), &App::uservideos(), &App::handlist(), &App::messagelist() }) {
        list->append(record("a"));
        QObject::connect(list, &ObservableList::reset, &listener, [&order, list] {
            order << (list == &App::userlist()   ? "user"
                    : list == &App::uservideos() ? "video"
                    : list == &App::handlist()   ? "hand"
                                                 : "message");
        });
    }
    App::init({});
    EXPECT_EQ(order, QStringList({ "user", "video", "hand", "message" }));
    EXPECT_TRUE(App::userlist().isEmpty());
}

TEST_F(ModelTest, GetcookieStoresItsDefault)
{
    // Reading with a default stores that default, so the second call finds "false" without being
    // given one. A value already stored wins over the default, as "x" does over "y" below.
    EXPECT_EQ(App::getcookie("notshowtestequipment", "false"), "false");
    EXPECT_EQ(App::getcookie("notshowtestequipment"), "false");
    EXPECT_EQ(App::getcookie("missing"), "");
    App::setcookie("missing", "x");
    EXPECT_EQ(App::getcookie("missing", "y"), "x");
}

TEST_F(ModelTest, SetIpRewritesTheFirstOccurrenceInEveryTextField)
{
    App::ip.configure("10.1.2.3");
    App::imurl.configure("ws://10.1.2.3:8086/websocket/?request=");
    // The address stands here twice, to show that the second occurrence is left alone.
    App::website.configure("https://10.1.2.3/10.1.2.3");
    App::setIp("192.0.2.7");
    EXPECT_EQ(App::ip.get(), "192.0.2.7");
    EXPECT_EQ(App::imurl.get(), "ws://192.0.2.7:8086/websocket/?request=");
    EXPECT_EQ(App::website.get(), "https://192.0.2.7/10.1.2.3");
    EXPECT_EQ(App::getcookie("ip"), "192.0.2.7");
    EXPECT_EQ(App::code.get(), "h263");
}

TEST_F(ModelTest, RoleTableAndTheSubstringRightsTest)
{
    QList<RoleRow>& rows = Role::getInstance().getRoles();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].title, "游客");
    EXPECT_EQ(rows[3].roles, rows[4].roles);
    EXPECT_TRUE(rows[3].roles.endsWith(",sendcmd"));
    // The rows are handed out by reference, the same list each time, so the edits below change
    // what hasRight sees.
    EXPECT_EQ(&Role::getInstance().getRoles(), &rows);

    // Role numbers count from 1 and rows from 0, so role "2" is rows[1].
    User::role = "2";
    EXPECT_FALSE(Role::hasRight("whiteboard"));
    // Appended without a comma, giving "handwhiteboard". The right is still found, because the
    // test looks for a substring and not for a whole entry.
    rows[1].roles += "whiteboard";
    EXPECT_EQ(Role::getInstance().getRoles()[1].roles, "handwhiteboard");
    EXPECT_TRUE(Role::hasRight("whiteboard"));
    rows[1].roles.remove(rows[1].roles.indexOf("whiteboard"), 10);
    EXPECT_EQ(rows[1].roles, "hand");

    // With five rows, "0" and "6" lie just outside the table, and "" and "x" are no numbers. They
    // must give no rights instead of indexing past the rows.
    for (const char* role : { "0", "6", "", "x" }) {
        User::role = role;
        EXPECT_FALSE(Role::hasRight("hand")) << role;
    }
    User::role = "4";
    EXPECT_TRUE(Role::hasRight("sendcmd"));
}

TEST_F(ModelTest, ListsShareRecordsAndIndexById)
{
    const RecordPtr a = record("a");
    App::userlist().append(a);
    App::uservideos().append(a);
    QSignalSpy refreshed(&App::uservideos(), &ObservableList::refreshed);
    // The change goes into the one record both lists hold. The refresh that follows tells
    // listeners of the second list about it.
    App::userlist().find("a")->set("video", "on");
    App::uservideos().refresh(a);
    EXPECT_EQ(App::uservideos().find("a")->text("video"), "on");
    EXPECT_EQ(refreshed.count(), 1);

    App::userlist().append(record("b"));
    const RecordPtr second = record("a");
    App::userlist().append(second);
    // Three entries now share the id "a". Lookup gives the earliest one still in the list, so this
    // third one takes over once the other two are removed by pointer.
    App::userlist().append(record("a"));
    EXPECT_EQ(App::userlist().find("a"), a);
    // Removing a later entry of a shared id leaves the first one found.
    App::userlist().remove(second);
    EXPECT_EQ(App::userlist().find("a"), a);
    App::userlist().remove(a);
    ASSERT_TRUE(App::userlist().find("a"));
    EXPECT_NE(App::userlist().find("a"), a);
    // The return value is the number of entries removed: one "a" was left, and "b" stays.
    EXPECT_EQ(App::userlist().removeId("a"), 1);
    EXPECT_FALSE(App::userlist().contains("a"));
    EXPECT_EQ(App::userlist().size(), 1);
}

TEST_F(ModelTest, NumericIdsReadAsPlainDigits)
{
    // JSON numbers are doubles, and default formatting could turn a 13-digit id into exponent
    // form, which would no longer match the id as text. Null and absent values both read as empty.
    Record r(
        QJsonObject { { "id", 1700000000123.0 }, { "flag", true }, { "n", QJsonValue::Null } });
    EXPECT_EQ(r.id(), "1700000000123");
    EXPECT_EQ(r.text("flag"), "true");
    EXPECT_EQ(r.text("n"), "");
    EXPECT_EQ(r.text("absent"), "");
}

TEST_F(ModelTest, TheBusCarriesTypeCodeAndInfo)
{
    // The spy keeps its own copy of the arguments, so the event can be read after the temporary
    // that was dispatched is gone.
    QSignalSpy spy(&BitrateEvent::dispatcher(), &EventDispatcher::event);
    BitrateEvent::dispatcher().dispatchEvent(
        BitrateEvent(BitrateEvent::ONBITRATECHANGE, 1, "back"));
    ASSERT_EQ(spy.count(), 1);
    const auto event = spy.at(0).at(0).value<BitrateEvent>();
    EXPECT_EQ(event.type, "onBitrateChange");
    EXPECT_EQ(event.code, 1);
    EXPECT_EQ(event.info, "back");
}

TEST_F(ModelTest, SettingsFileOverridesFieldsByName)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Covers a comment, blank lines and spaces around the sign. The value of imurl ends in "="
    // itself, so a line has to be split at its first one.
    file.write("# the local room\nimurl = ws://127.0.0.1:9000/websocket/?request=\nhandtime=3\n"
               "token=abc\ncloud.pushkey=00112233445566778899aabbccddeeff\n\n");
    // Closing writes out the buffered text before load opens the file by name; the file stays on
    // disk until the object is destroyed.
    file.close();
    EXPECT_EQ(ConfigFile::load(file.fileName()), "");
    EXPECT_EQ(App::imurl.get(), "ws://127.0.0.1:9000/websocket/?request=");
    EXPECT_EQ(App::handtime.get(), 3);
    EXPECT_EQ(Settings::token.get(), "abc");
    EXPECT_EQ(Settings::cloudPushKey.get(), "00112233445566778899aabbccddeeff");

    struct Case {
        QByteArray text;
        const char* mentions;
    };
    // In turn: an unknown key, text for a numeric field, a field that cannot be set from the file,
    // and a line without "=". Load returns a message that names the trouble, where success gives
    // an empty string.
    const Case bad[] = {
        { "nosuchkey=1\n", "nosuchkey" },
        { "handtime=soon\n", "handtime" },
        { "roominfo={}\n", "roominfo" },
        { "just words\n", "key=value" },
    };
    for (const Case& c : bad) {
        QTemporaryFile badFile;
        ASSERT_TRUE(badFile.open());
        badFile.write(c.text);
        badFile.close();
        EXPECT_TRUE(ConfigFile::load(badFile.fileName()).contains(c.mentions))
            << c.text.toStdString();
    }
}

} // namespace
