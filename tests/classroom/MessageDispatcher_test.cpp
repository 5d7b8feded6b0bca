#include "support/QtPrinters.h"
#include "support/ScriptedShell.h"
#include "support/Wait.h"

#include "classroom/MessageDispatcher.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "util/Settings.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::runEventLoop;

namespace {

// The expected JSON texts in the table spell this id out as "100", so the two must change
// together.
const QString ownId = QStringLiteral("100");
// A joining record with this userid but an id other than ownId counts as a second login of the
// same account.
const QString ownAccount = QStringLiteral("acct-100");

// QJsonObject keeps its keys sorted, so texts built here, like those expected in the event log,
// list keys alphabetically whatever the order they were inserted in: action, id, status, type.
QString compact(const QJsonValue& value)
{
    // A value that is neither array nor object would come out as {}, because toObject() returns an
    // empty object for it.
    return QString::fromUtf8(value.isArray()
            ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Builds one participant record. The arguments win over id, video and mic in `extra`, while userid
// and username are filled in only when `extra` lacks them: user("7") gives userid "acct-7" and
// username "name7".
QJsonObject user(const QString& id, const QString& video = "off", const QString& mic = "off",
    QJsonObject extra = {})
{
    extra.insert("id", id);
    extra.insert("video", video);
    extra.insert("mic", mic);
    // The default account differs from ownAccount for ids other than "100", so these users do not
    // trigger the second-login path unless a case passes userid itself.
    if (!extra.contains("userid"))
        extra.insert("userid", "acct-" + id);
    if (!extra.contains("username"))
        extra.insert("username", "name" + id);
    return extra;
}

// A message whose `users` field holds the records as a JSON text.
QString withUsers(const QString& action, const QJsonArray& records)
{
    // The inner compact() matters: `users` has to be a text holding JSON. A plain array there is
    // dropped, which the case with id "20" checks.
    return compact(QJsonObject { { "action", action }, { "users", compact(records) } });
}

// Keys and values are two comma-separated lists matched by position: "video,mic" with "on,off"
// turns the camera on and the microphone off.
QString fields(const QString& id, const QString& keys, const QString& values)
{
    return compact(QJsonObject {
        { "action", "changeuserfields" }, { "id", id }, { "keys", keys }, { "values", values } });
}

// "p0,p1,…" from `first` up to before `last`: the keys or values of a field storm.
QString numbered(const QString& prefix, int first, int last)
{
    QStringList items;
    for (int i = first; i < last; ++i)
        items.append(prefix + QString::number(i));
    return items.join(u',');
}

QVariantMap extraFields(int count)
{
    QVariantMap extra;
    for (int i = 0; i < count; ++i)
        extra.insert(QStringLiteral("x%1").arg(i), QStringLiteral("y"));
    return extra;
}

// Takes `rest` by value and writes action and type last, so a caller cannot override them by
// accident.
QString broadcast(const QString& type, QJsonObject rest = {})
{
    rest.insert("action", "broadcast");
    rest.insert("type", type);
    return compact(rest);
}

// Keeps list order and duplicates, so comparisons check both where an entry was added and that it
// was added once.
QStringList idsOf(const ObservableList& list)
{
    QStringList ids;
    for (const RecordPtr& record : list.items())
        ids.append(record->id());
    return ids;
}

// One row of the table. A row must leave the shell log exactly equal to expectedEvents, and may
// also look at the model in `check`.
struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    QStringList messages;
    // Compared whole and in order. An empty list is a real expectation: the messages must cause no
    // shell action at all.
    QStringList expectedEvents;
    // Runs after the events are compared, while the dispatcher and the model still hold the final
    // state.
    std::function<void()> check = [] {};
    // Runs after the room message but before the case's messages, so it can set shell or User
    // state that the room message must not see or overwrite.
    std::function<void(ScriptedShell&)> prepare = [](ScriptedShell&) {};
};

// Two other participants and the local one are in the room before each case.
const QString room = withUsers("get_users",
    { user("7", "off", "off"), user("8", "on", "on"),
        user(ownId, "off", "off", { { "userid", ownAccount } }) });

std::vector<Case> cases()
{
    return {
        { "UsersListedTwiceAreAddedOnce",
            { withUsers("get_users", { user("9"), user("9", "on") }) }, {},
            [] {
                EXPECT_EQ(idsOf(App::userlist()), QStringList({ "7", "8", ownId, "9" }));
                EXPECT_EQ(App::userlist().find("9")->text("video"), "off");
            } },
        { "AUsersReplyAgainAddsOnlyNewIdsAndKeepsKnownFlags",
            { withUsers("get_users", { user("7", "on", "on"), user("10", "off", "on") }) }, {},
            [] {
                EXPECT_EQ(App::userlist().find("7")->text("video"), "off");
                EXPECT_EQ(idsOf(App::uservideos()), QStringList({ "8", "10" }));
                EXPECT_EQ(App::uservideos().find("10"), App::userlist().find("10"));
            } },
        { "UserNamesAreUriDecodedOnceAndMalformedOnesKept",
            { withUsers("get_users",
                { user("11", "off", "off", { { "username", "%E6%9D%8E%20%E5%9B%9B%2F" } }),
                    user("12", "off", "off", { { "username", "50%zz" } }) }) },
            {},
            [] {
                EXPECT_EQ(App::userlist().find("11")->text("username"), QStringLiteral("李 四%2F"));
                EXPECT_EQ(App::userlist().find("12")->text("username"), "50%zz");
            } },
        { "NumericIdsMatchAsPlainDigits",
            { withUsers(
                  "get_users", { QJsonObject { { "id", 1700000000123.0 }, { "video", "on" } } }),
                compact(QJsonObject { { "action", "changeuserfields" }, { "id", "1700000000123" },
                    { "keys", "gaopaiyi" }, { "values", "on" } }) },
            {},
            [] {
                ASSERT_TRUE(App::userlist().contains("1700000000123"));
                EXPECT_EQ(App::userlist().find("1700000000123")->text("gaopaiyi"), "on");
            } },
        { "ASharingUserInTheListBringsTheSharedScreenForward",
            { withUsers("get_users", { user("13", "off", "off", { { "sharescreen", "on" } }) }) },
            { "nav 2", "navchange 2" } },
        { "JoiningUsersAreListedButNotPlayed",
            { withUsers("joined", { user("14", "on", "on", { { "sharescreen", "on" } }) }) }, {},
            [] {
                EXPECT_TRUE(App::userlist().contains("14"));
                EXPECT_FALSE(App::uservideos().contains("14"));
            } },
        { "OwnRecordInJoinedIsAddedLikeAnyOther",
            { withUsers("joined", { user(ownId, "off", "off", { { "userid", ownAccount } }) }),
                withUsers("exit", { user(ownId) }),
                withUsers("joined", { user(ownId, "off", "off", { { "userid", ownAccount } }) }) },
            {}, [] { EXPECT_TRUE(App::userlist().contains(ownId)); } },
        { "SecondLoginStopsTheMessageAtTheOtherVisit",
            { withUsers("joined",
                { user("15"), user("16", "off", "off", { { "userid", ownAccount } }),
                    user("17") }) },
            { QStringLiteral("alert 你的账号异地登陆,你被挤下线") },
            [] {
                EXPECT_TRUE(App::userlist().contains("15"));
                EXPECT_FALSE(App::userlist().contains("16"));
                EXPECT_FALSE(App::userlist().contains("17"));
            } },
        { "ExitWithDevicesOffLeavesTheVideoEntry",
            { withUsers("exit", { user("8", "off", "off") }) }, {},
            [] {
                EXPECT_FALSE(App::userlist().contains("8"));
                EXPECT_TRUE(App::uservideos().contains("8"));
            } },
        { "ExitWithADeviceOnRemovesTheVideoEntry",
            { withUsers("exit", { user("8", "off", "on"), user("99", "on", "on") }) }, {},
            [] {
                EXPECT_FALSE(App::userlist().contains("8"));
                EXPECT_FALSE(App::uservideos().contains("8"));
            } },
        { "OwnFloorGrantedStartsOnePublisherWithBothDevices",
            { fields(ownId, "video,mic", "on,on") },
            { "publisher camera=true mic=true", "stop countdown", "show handoff" },
            [] {
                EXPECT_EQ(User::video.get(), "on");
                EXPECT_EQ(User::mic.get(), "on");
                EXPECT_EQ(App::uservideos().find(ownId), App::userlist().find(ownId));
            } },
        { "RepeatedGrantKeepsTheRunningPublisherAndOneVideoEntry",
            { fields(ownId, "video,mic", "on,on"), fields(ownId, "video,mic", "on,on") },
            { "publisher camera=true mic=true", "stop countdown", "show handoff",
                "communion opencamera", "communion openmic", "stop countdown", "show handoff" },
            [] { EXPECT_EQ(idsOf(App::uservideos()).count(ownId), 1); } },
        { "CameraWhileTheMicrophoneIsOnIsAttached",
            { fields(ownId, "mic", "on"), fields(ownId, "video", "on") },
            { "publisher camera=false mic=true", "communion opencamera" },
            [] { EXPECT_EQ(idsOf(App::uservideos()).count(ownId), 1); } },
        { "CameraOnMicrophoneOffMakesACameraPublisherThenClosesTheMic",
            { fields(ownId, "video,mic", "on,off") },
            { "publisher camera=true mic=false", "communion closemic" } },
        { "FloorTakenBackRemovesThePublisherAndTheVideoEntry",
            { fields(ownId, "video,mic", "on,on"), fields(ownId, "video,mic", "off,off") },
            { "publisher camera=true mic=true", "stop countdown", "show handoff",
                "remove publisher", "show handon" },
            [] { EXPECT_FALSE(App::uservideos().contains(ownId)); } },
        { "OneDeviceOffWhileTheOtherStaysIsDetached",
            { fields(ownId, "video,mic", "on,on"), fields(ownId, "video", "off"),
                fields(ownId, "mic", "off") },
            { "publisher camera=true mic=true", "stop countdown", "show handoff",
                "communion closecamera", "remove publisher" },
            [] { EXPECT_FALSE(App::uservideos().contains(ownId)); } },
        { "AnotherParticipantsFloorOnlyChangesTheLists", { fields("7", "video,mic", "on,on") }, {},
            [] {
                EXPECT_TRUE(App::uservideos().contains("7"));
                EXPECT_EQ(User::video.get(), "off");
            } },
        { "FieldChangeForAnUnknownParticipantChangesNothing",
            { fields("404", "video,mic", "on,on") }, {},
            [] { EXPECT_FALSE(App::uservideos().contains("404")); } },
        { "OwnWhiteboardRightReachesTheWhiteboardTab", { fields(ownId, "whiteboard", "on") },
            { R"(whiteboard {"action":"changeuserfields","id":"100","keys":"whiteboard","values":"on"})" },
            [] { EXPECT_EQ(User::whiteboard.get(), "on"); },
            [](ScriptedShell& shell) { shell.whiteboardBuilt = true; } },
        { "WhiteboardWithOtherKeysOrForOthersIsNoWhiteboardChange",
            { fields(ownId, "whiteboard,gaopaiyi", "on,on"), fields("7", "whiteboard", "on") }, {},
            [] { EXPECT_EQ(App::userlist().find("7")->text("whiteboard"), "on"); },
            [](ScriptedShell& shell) { shell.whiteboardBuilt = true; } },
        { "OwnNicknameIsTakenUnencoded", { fields(ownId, "username", "王%20五") }, {},
            [] {
                EXPECT_EQ(User::username.get(), QStringLiteral("王%20五"));
                EXPECT_EQ(App::userlist().find(ownId)->text("username"), QStringLiteral("王%20五"));
            } },
        { "IdentityFieldsOfTheLocalParticipantAreNeverWritten",
            { fields(ownId, "id,userid,room,gaopaiyi,nosuchfield", "1,2,3,on,x") }, {},
            [] {
                EXPECT_EQ(User::id.get(), ownId);
                EXPECT_EQ(User::userid.get(), ownAccount);
                EXPECT_EQ(User::room.get(), "5");
                EXPECT_EQ(User::gaopaiyi.get(), "on");
                EXPECT_TRUE(App::userlist().contains(ownId));
                EXPECT_EQ(App::userlist().find(ownId)->text("room"), "3");
            } },
        { "AFieldStormAddsTheKnownFieldsAndAtMost32Others",
            { fields(
                  "7", numbered("f", 0, 40) + ",avatar,gaopaiyi", numbered("v", 0, 40) + ",a,on"),
                fields("7", "f0,f40", "again,late") },
            {},
            [] {
                const RecordPtr record = App::userlist().find("7");
                EXPECT_EQ(record->text("f0"), "again");
                EXPECT_EQ(record->text("f31"), "v31");
                EXPECT_FALSE(record->has(QStringLiteral("f32")));
                EXPECT_FALSE(record->has(QStringLiteral("f40")));
                EXPECT_EQ(record->text("avatar"), "a");
                EXPECT_EQ(record->text("gaopaiyi"), "on");
                // id, userid, username, video and mic came with the record.
                EXPECT_EQ(record->size(), 5 + 32 + 2);
            } },
        { "UnknownFieldsTheRecordCameWithCountTowardsTheBound",
            { withUsers("get_users",
                  { user("9", "off", "off", QJsonObject::fromVariantMap(extraFields(30))) }),
                fields("9", numbered("n", 0, 5000) + ",video,mic",
                    numbered("w", 0, 5000) + ",on,on") },
            {},
            [] {
                const RecordPtr record = App::userlist().find("9");
                EXPECT_EQ(record->text("n1"), "w1");
                EXPECT_FALSE(record->has(QStringLiteral("n2")));
                EXPECT_EQ(record->size(), 5 + 32);
                EXPECT_TRUE(App::uservideos().contains("9"));
            } },
        { "AFieldStormOnTheLocalParticipantStillReachesItsKnownFields",
            { fields(ownId, numbered("f", 0, 100) + ",gaopaiyi", numbered("v", 0, 100) + ",on") },
            {},
            [] {
                EXPECT_EQ(User::gaopaiyi.get(), "on");
                EXPECT_EQ(App::userlist().find(ownId)->size(), 5 + 32 + 1);
            } },
        { "ValuesShorterThanKeysLeaveLaterKeysWithoutValue", { fields("7", "video,mic", "on") }, {},
            [] {
                // A missing value is not "off": the camera counts as added to a running
                // microphone, so the list does not change.
                EXPECT_EQ(App::userlist().find("7")->text("mic"), "");
                EXPECT_FALSE(App::uservideos().contains("7"));
            } },
        { "SharingStopWhenTheTabWasNeverBuiltLeavesTheSharedScreenTab",
            { broadcast("sharescreen", { { "id", "7" }, { "status", "off" } }) },
            { "nav 2", "tab 2" },
            [] { EXPECT_EQ(App::userlist().find("7")->text("sharescreen"), "off"); } },
        { "SharingStopWithABuiltTabGoesBackToTabOne",
            { broadcast("sharescreen", { { "id", ownId }, { "status", "off" } }) },
            { "nav 2", "tab 2",
                R"(sharescreen {"action":"broadcast","id":"100","status":"off","type":"sharescreen"})",
                "nav 1", "tab 1" },
            [] { EXPECT_EQ(User::sharescreen.get(), "off"); },
            [](ScriptedShell& shell) {
                shell.shareScreenBuilt = true;
                User::sharescreen = "on";
            } },
        { "RollCallWithAWordForSecondsCountsZero",
            { broadcast("calltheroll", { { "second", "abc" }, { "fromid", "7" } }) },
            { "show calltheroll pane" }, [] { EXPECT_EQ(App::calltherolltime.get(), 0); } },
        { "RollCallSecondsAreWholeAndNeverNegative",
            { broadcast("calltheroll", { { "second", "-4" } }) }, { "show calltheroll pane" },
            [] { EXPECT_EQ(App::calltherolltime.get(), 0); } },
        { "RollCallSecondsAsTextOrNumber",
            { broadcast("calltheroll", { { "second", 12.9 } }),
                broadcast("calltheroll", { { "second", "30" } }) },
            { "show calltheroll pane", "show calltheroll pane" },
            [] { EXPECT_EQ(App::calltherolltime.get(), 30); } },
        { "RollCallSecondsThatAreNotFiniteOrAboveADayCountZero",
            { broadcast("calltheroll", { { "second", "inf" } }),
                broadcast("calltheroll", { { "second", "-inf" } }),
                broadcast("calltheroll", { { "second", "nan" } }),
                broadcast("calltheroll", { { "second", "1e400" } }),
                broadcast("calltheroll", { { "second", 86401 } }) },
            { "show calltheroll pane", "show calltheroll pane", "show calltheroll pane",
                "show calltheroll pane", "show calltheroll pane" },
            [] { EXPECT_EQ(App::calltherolltime.get(), 0); } },
        { "RollCallOfADayIsTaken", { broadcast("calltheroll", { { "second", "86400" } }) },
            { "show calltheroll pane" }, [] { EXPECT_EQ(App::calltherolltime.get(), 86400); } },
        { "HandsBeyondTheRoomsCapacityAreIgnored",
            { broadcast("hand", { { "id", "7" } }), broadcast("hand", { { "id", "20" } }),
                broadcast("hand", { { "id", "21" } }), broadcast("hand", { { "id", "7" } }) },
            {},
            [] {
                EXPECT_EQ(idsOf(App::handlist()), QStringList({ "7", "20" }));
            },
            [](ScriptedShell&) { Settings::roomCapacity = 2; } },
        { "TwoHandsOfOneParticipantAreListedOnce",
            { broadcast("hand", { { "id", "7" } }), broadcast("hand", { { "id", "7" } }),
                broadcast("hand", { { "id", ownId } }) },
            {},
            [] {
                EXPECT_EQ(idsOf(App::handlist()), QStringList({ "7", ownId }));
            } },
        { "OwnRoleChangeAlertsWithTheRoleTitle",
            { compact(QJsonObject { { "action", "broadcast" }, { "type", "sendcmd" },
                { "touser", QJsonObject { { "id", ownId } } }, { "newrole", "3" } }) },
            { QStringLiteral("alert 你现在的身份是：主持人助理"),
                R"(communication {"action":"changerole"})" },
            [] {
                EXPECT_EQ(User::role.get(), "3");
                EXPECT_EQ(App::userlist().find(ownId)->text("role"), "3");
            } },
        { "RoleOutsideTheTableChangesTheRoleSilently",
            { compact(QJsonObject { { "action", "broadcast" }, { "type", "sendcmd" },
                { "touser", QJsonObject { { "id", ownId } } }, { "newrole", "9" } }) },
            {}, [] { EXPECT_EQ(User::role.get(), "9"); } },
        { "RoleChangeForOthersOrUnknownIdsStaysInTheList",
            { compact(QJsonObject { { "action", "broadcast" }, { "type", "sendcmd" },
                  { "touser", QJsonObject { { "id", "7" } } }, { "newrole", "2" } }),
                compact(QJsonObject { { "action", "broadcast" }, { "type", "sendcmd" },
                    { "touser", QJsonObject { { "id", "404" } } }, { "newrole", "2" } }) },
            {},
            [] {
                EXPECT_EQ(App::userlist().find("7")->text("role"), "2");
                EXPECT_EQ(User::role.get(), "4");
            } },
        { "ChatMuteOfTheLocalParticipant",
            { broadcast("gag",
                { { "data",
                      compact(QJsonArray {
                          QJsonObject { { "user", QJsonObject { { "id", ownId } } } } }) },
                    { "value", "on" } }) },
            {},
            [] {
                EXPECT_EQ(User::gag.get(), "on");
                EXPECT_EQ(App::userlist().find(ownId)->text("gag"), "on");
            } },
        { "ForcedExitForAnotherVisitDoesNothing",
            { compact(QJsonObject { { "action", "priavte_msg" }, { "type", "forceexit" },
                  { "touser", QJsonObject { { "userid", "7" } } } }),
                compact(QJsonObject { { "action", "priavte_msg" }, { "type", "forceexit" },
                    { "touser", QJsonObject { { "userid", ownId } } } }) },
            { "force exit" } },
        { "PrivateMessagesWithoutTypeGoToTheChatWhole",
            { R"({"action":"priavte_msg","touser":{"userid":"100"},"message":"hi"})",
                R"({"action":"priavte_msg","type":null,"message":"n"})",
                R"({"action":"priavte_msg","type":"calltherollrespond","touser":{"userid":"100"}})" },
            { R"(chat {"action":"priavte_msg","message":"hi","touser":{"userid":"100"}})",
                R"(chat {"action":"priavte_msg","message":"n","type":null})" } },
        { "PublicMessagesAndHistoryReachTheChat",
            { compact(QJsonObject { { "action", "public_msg" }, { "user", "not read" },
                  { "data", R"([{"userid":"7","message":"a"},{"userid":"8","message":"b"}])" } }),
                compact(QJsonObject {
                    { "action", "chathistory" }, { "data", R"([{"userid":"7"}])" } }) },
            { R"(chat {"message":"a","userid":"7"})", R"(chat {"message":"b","userid":"8"})",
                R"(chat {"action":"chathistory","data":[{"userid":"7"}]})" } },
        { "SharedMediaCommandsOnlyWhileThePaneIsShown",
            { broadcast("closeallfile"), broadcast("filebrowserplay", { { "id", "7" } }) }, {} },
        { "SharedMediaPlayFromOthersAndCloseAll",
            { broadcast("filebrowserplay", { { "id", ownId } }),
                broadcast("filebrowserpause", { { "id", "7" } }), broadcast("closeallfile"),
                broadcast("filebrowserplay", { { "id", "7" } }) },
            { R"(fileplayer {"action":"filebrowserpause"})", "resetplayer", "hide media pane" },
            [] {}, [](ScriptedShell& shell) { shell.sharedMediaPaneVisible = true; } },
        { "ShowBrowserOpensTheSharedMediaPane",
            { broadcast("showbrowser",
                { { "id", ownId }, { "title", "t" }, { "url", "http://h/a.mp4" } }) },
            { "openbrowser t http://h/a.mp4" } },
        { "WhiteboardMessagesNeedTheTabAndOwnPageTurnsAreDropped",
            { broadcast("whiteboardLine", { { "id", ownId } }),
                broadcast("whiteboardpage", { { "id", ownId } }),
                broadcast("whiteboardpage", { { "id", "7" } }) },
            { R"(whiteboard {"action":"broadcast","id":"100","type":"whiteboardLine"})",
                R"(whiteboard {"action":"broadcast","id":"7","type":"whiteboardpage"})" },
            [] {}, [](ScriptedShell& shell) { shell.whiteboardBuilt = true; } },
        { "WhiteboardMessagesWithoutTheTabAreDropped",
            { broadcast("whiteboardclear"), broadcast("showflexpaper") }, {} },
        { "IgnoredTypesAndActionsDoNothing",
            { broadcast("showvideo"), broadcast("research"), broadcast("nosuchtype"),
                R"({"action":"nosuchaction"})", R"({"type":"hand","id":"7"})" },
            {}, [] { EXPECT_TRUE(App::handlist().isEmpty()); } },
        { "BadTextsAreDroppedAndTheNextMessageIsHandled",
            { "not json", "[]", "\"text\"", R"({"action":"get_users","users":"[{bad"})",
                R"({"action":"get_users","users":[{"id":"20"}]})",
                R"({"action":"changeuserfields","id":"7","keys":5,"values":"on"})",
                R"({"action":"broadcast","type":"sendcmd","touser":"7","newrole":"1"})",
                R"({"action":"broadcast","type":"gag","data":"[]","value":"on"})",
                R"({"action":"broadcast","type":"gag","data":"[7]","value":"on"})",
                R"({"action":"public_msg","data":"{}"})", QString(5000, u'[') + QString(5000, u']'),
                withUsers("get_users", { user("21") }) },
            {},
            [] {
                EXPECT_FALSE(App::userlist().contains("20"));
                EXPECT_TRUE(App::userlist().contains("21"));
                EXPECT_EQ(App::userlist().find("7")->text("role"), "");
            } },
        { "AMalformedRecordStopsTheRestAndKeepsWhatWasApplied",
            { compact(QJsonObject { { "action", "get_users" },
                { "users", compact(QJsonArray { user("22"), 5, user("23") }) } }) },
            {},
            [] {
                EXPECT_TRUE(App::userlist().contains("22"));
                EXPECT_FALSE(App::userlist().contains("23"));
            } },
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Gives each test a clean model with the local identity set, and a dispatcher wired to a recording
// shell.
class DispatchTable : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // Has to come first, because the reset would wipe the identity set on the next two lines.
        Model::resetForTests();
        User::id = ownId;
        User::userid = ownAccount;
        dispatcher = std::make_unique<MessageDispatcher>(shell);
    }
    void TearDown() override
    {
        // The dispatcher goes before the model is reset, so none of its pending delays can act on
        // the cleared state.
        dispatcher.reset();
        Model::resetForTests();
    }

    // Declared before the dispatcher that uses it, so it is destroyed after it.
    ScriptedShell shell;
    std::unique_ptr<MessageDispatcher> dispatcher;
};

// The order is the contract of the table: room message, prepare, clear the log, messages, compare
// events, check the model.
TEST_P(DispatchTable, Case)
{
    const Case& c = GetParam();
    dispatcher->parsemessage(room);
    c.prepare(shell);
    // Empties the log, so events from the room message or from prepare do not count against the
    // case.
    shell.take();
    for (const QString& message : c.messages)
        dispatcher->parsemessage(message);
    // Read right after the last message without running the event loop, so delayed actions do not
    // show up here.
    EXPECT_EQ(shell.take(), c.expectedEvents);
    c.check();
}

// The name generator makes failures readable and lets one row be run by a filter on its name
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Messages, DispatchTable, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Reuses the fixture with TEST_F, so these tests have no parameter and must not call GetParam().
// Their lists start empty, as none of them sends the room message.
class DispatcherDelays : public DispatchTable { };

TEST_F(DispatcherDelays, SecondLoginTurnsThePortraitAfterThreeSecondsThenOpensAWebAddressAndExits)
{
    App::redirecturl = QStringLiteral("https://example.test/back?x=1");
    QElapsedTimer clock;
    clock.start();
    dispatcher->parsemessage(
        withUsers("joined", { user("16", "off", "off", { { "userid", ownAccount } }) }));
    // Drops the alert, which is shown at once, so the wait below ends at the first delayed event.
    shell.take();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shell.events.isEmpty(); }, 3500));
    // The lower bound sits 20 ms under three seconds to allow for small differences between the
    // timer and this clock.
    EXPECT_GE(clock.elapsed(), 2980);
    // The four events are dismiss, portrait, browser and exit. The last two come about 200 ms
    // after the first, hence the bound of 3180 ms.
    ASSERT_TRUE(testsupport::waitUntil([&] { return shell.events.size() >= 4; }, 1500));
    EXPECT_GE(clock.elapsed(), 3180);
    EXPECT_EQ(shell.take(),
        QStringList({ QStringLiteral("dismiss 你的账号异地登陆,你被挤下线"), "portrait",
            "browser https://example.test/back?x=1", "exit app" }));
}

TEST_F(DispatcherDelays, SecondLoginOpensNoAddressThatIsNotAWebAddress)
{
    // Two addresses with other schemes and one null text. The login can be repeated in each round
    // because its record is never listed.
    for (const QString& address : { QStringLiteral("javascript:alert(1)"),
             QStringLiteral("file:///etc/passwd"), QString() }) {
        App::redirecturl = address;
        dispatcher->parsemessage(
            withUsers("joined", { user("16", "off", "off", { { "userid", ownAccount } }) }));
        // Exit is the last step of the sequence, so once it is logged an opened browser would
        // already be in the log.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return shell.events.contains("exit app"); }, 4000));
        EXPECT_FALSE(shell.events.join('\n').contains("browser")) << address.toStdString();
        shell.take();
    }
}

TEST_F(DispatcherDelays, TheSharedScreenTabGetsTheMessageOnceBuiltAndTheRollCallStartsLater)
{
    dispatcher->parsemessage(broadcast("sharescreen", { { "id", "7" }, { "status", "on" } }));
    dispatcher->parsemessage(broadcast("calltheroll", { { "second", "20" }, { "fromid", "7" } }));
    // The tab switch and the roll-call pane appear at once. The messages to the pages behind them
    // are held back.
    EXPECT_EQ(shell.take(), QStringList({ "nav 2", "tab 2", "show calltheroll pane" }));
    // Both delays must be longer than this, so the log has to be still empty afterwards.
    runEventLoop(400);
    EXPECT_TRUE(shell.events.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shell.events.size() >= 2; }, 1500));
    // The roll call starts before the shared screen gets its message, although it was sent second:
    // its delay is the shorter one.
    EXPECT_EQ(shell.take(),
        QStringList({ R"(calltheroll {"action":"start","fromid":"7"})",
            R"(sharescreen {"action":"broadcast","id":"7","status":"on","type":"sharescreen"})" }));
}

// The tab stands by the time the "off" comes: the "on" held back for it is stale by then.
TEST_F(DispatcherDelays, AShareThatEndsWithinTheSecondStaysEnded)
{
    dispatcher->parsemessage(broadcast("sharescreen", { { "id", "7" }, { "status", "on" } }));
    dispatcher->parsemessage(broadcast("sharescreen", { { "id", "7" }, { "status", "off" } }));
    EXPECT_EQ(shell.take(),
        QStringList({ "nav 2", "tab 2", "nav 2", "tab 2",
            R"(sharescreen {"action":"broadcast","id":"7","status":"off","type":"sharescreen"})",
            "nav 1", "tab 1" }));
    dispatcher->delays().runAll();
    EXPECT_TRUE(shell.events.isEmpty()) << shell.events.join('\n').toStdString();
}

// The clock that tests and the fuzz target advance reaches every delayed step at once.
TEST_F(DispatcherDelays, PendingDelaysRunAtOnceWhenAsked)
{
    App::redirecturl = QStringLiteral("https://example.test/back");
    dispatcher->parsemessage(broadcast("sharescreen", { { "id", "7" }, { "status", "on" } }));
    dispatcher->parsemessage(broadcast("calltheroll", { { "second", "20" }, { "fromid", "7" } }));
    dispatcher->parsemessage(
        withUsers("joined", { user("16", "off", "off", { { "userid", ownAccount } }) }));
    shell.take();
    EXPECT_EQ(dispatcher->delays().pending(), 3);
    dispatcher->delays().runAll();
    EXPECT_EQ(dispatcher->delays().pending(), 0);
    EXPECT_EQ(shell.take(),
        QStringList({ R"(calltheroll {"action":"start","fromid":"7"})",
            R"(sharescreen {"action":"broadcast","id":"7","status":"on","type":"sharescreen"})",
            QStringLiteral("dismiss 你的账号异地登陆,你被挤下线"), "portrait",
            "browser https://example.test/back", "exit app" }));
}

// Leaves three kinds of delay pending, then deletes the dispatcher. The shell stays alive to
// record anything that still fires.
TEST_F(DispatcherDelays, NoDelayFiresIntoARemovedShell)
{
    dispatcher->parsemessage(broadcast("sharescreen", { { "id", "7" }, { "status", "on" } }));
    dispatcher->parsemessage(broadcast("calltheroll", { { "second", "20" }, { "fromid", "7" } }));
    dispatcher->parsemessage(
        withUsers("joined", { user("16", "off", "off", { { "userid", ownAccount } }) }));
    shell.take();
    dispatcher.reset();
    // Longer than the longest sequence, which ends at about 3.2 seconds.
    runEventLoop(3500);
    EXPECT_TRUE(shell.events.isEmpty()) << shell.events.join('\n').toStdString();
}

} // namespace
