// The dispatcher's cost per message. The goal is carried by DispatchAgainstParse: for
// each kind of message the room sends, the time MessageDispatcher::parsemessage takes to
// read and handle it, against the least parse the same text needs (the JSON text and
// the JSON texts nested in it), timed in alternating blocks in one run; every kind
// should cost at most twice its parse. Beside it: a "get_users" reply with the whole
// roster and a stream of "changeuserfields" against rooms of growing size (the lists
// are indexed by id, so a field change should cost the same in a room of 100 as in one
// of 10,000), and a "changeuserfields" naming up to 200,000 keys (FieldStorm), whose
// cost should grow with its size and no faster: the time per key stays flat.
#include "support/ScriptedShell.h"

#include "classroom/MessageDispatcher.h"
#include "model/App.h"
#include "model/User.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QString compact(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// Ten participants have the floor, whatever the size of the audience: the played list
// stays small while the roster grows.
QString usersReply(int count)
{
    QJsonArray users;
    for (int i = 0; i < count; ++i) {
        // count must be at least 10, since count / 10 is the divisor here. With 100 users every
        // tenth one has the flags on (ids 1000, 1010 and so on to 1090); with 10,000 every
        // thousandth, again ten.
        const QString flag = i % (count / 10) == 0 ? QStringLiteral("on") : QStringLiteral("off");
        users.append(QJsonObject {
            { "id", QString::number(1000 + i) },
            { "userid", QStringLiteral("acct-%1").arg(i) },
            { "username", QStringLiteral("%E5%AD%A6%E7%94%9F%1").arg(i) },
            { "role", "2" },
            { "video", flag },
            { "mic", flag },
            { "whiteboard", "off" },
            { "sharescreen", "off" },
            { "gaopaiyi", "off" },
            { "gag", "off" },
        });
    }
    // The list goes in as JSON text inside a string member, not as an array, so a reader has to
    // parse twice: the message, then its users.
    return compact(QJsonDocument(
        QJsonObject { { "action", "get_users" }, { "users", compact(QJsonDocument(users)) } }));
}

// 100,000 field changes spread over the roster: flags, nicknames, the whiteboard right,
// and the floor given and taken back.
QStringList fieldChanges(int roster)
{
    // Each run of eight goes to one user and ends with video, mic and gaopaiyi set to off,
    // whatever they were before; the whiteboard right and the new name stay.
    static const std::pair<const char*, const char*> changes[] = {
        { "gaopaiyi", "on" },
        { "video,mic", "on,on" },
        { "whiteboard", "on" },
        { "username", "新名字" },
        { "video,mic", "off,off" },
        { "gaopaiyi", "off" },
        { "mic", "on" },
        { "mic", "off" },
    };
    QStringList messages;
    messages.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        const auto& [keys, values] = changes[i % std::size(changes)];
        // The integer division keeps the user fixed for eight messages, then 7919 steps to
        // another: i = 0 to 7 gives user 0, i = 8 to 15 gives 7919 % 100 = 19 in a room of 100.
        // 7919 shares no factor with 100, 1000 or 10,000, so every user of those rooms is reached
        // before one comes up again. The largest product, 12,499 * 7919, still fits an int.
        const int user = (i / int(std::size(changes)) * 7919) % roster;
        messages.append(compact(QJsonDocument(QJsonObject { { "action", "changeuserfields" },
            { "id", QString::number(1000 + user) }, { "keys", keys }, { "values", values } })));
    }
    return messages;
}

void resetLists()
{
    // The lists are reached through static functions of App and outlast the dispatcher that filled
    // them, so a benchmark empties them before it fills its own room; otherwise users of the
    // previous run would still be there.
    App::userlist().clear();
    App::uservideos().clear();
    App::handlist().clear();
}

void GetUsers(benchmark::State& state)
{
    // Times a whole roster being taken in from one reply. The lists are emptied ahead of each
    // parse and not after it, so the last room is still there for the users counter once the loop
    // ends.
    const int roster = int(state.range(0));
    const QString reply = usersReply(roster);
    ScriptedShell shell;
    MessageDispatcher dispatcher(shell);
    for (auto _ : state) {
        state.PauseTiming();
        resetLists();
        state.ResumeTiming();
        dispatcher.parsemessage(reply);
    }
    state.SetItemsProcessed(state.iterations() * roster);
    state.counters["users"] = double(App::userlist().size());
}

void ChangeUserFields(benchmark::State& state)
{
    // Times single field changes against a filled room. The get_users reply has to come first, as
    // the changes address the ids from 1000 up that it brings in. The messages are prepared before
    // the loop, so building them is not timed, and next wraps at their end.
    const int roster = int(state.range(0));
    resetLists();
    User::id = QStringLiteral("1000"); // the local participant is in the room
    ScriptedShell shell;
    MessageDispatcher dispatcher(shell);
    dispatcher.parsemessage(usersReply(roster));
    const QStringList messages = fieldChanges(roster);
    qsizetype next = 0;
    for (auto _ : state) {
        dispatcher.parsemessage(messages.at(next));
        next = (next + 1) % messages.size();
        if (shell.events.size() > 1000)
            shell.events.clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["videos"] = double(App::uservideos().size());
}

// One field change naming `keys` fields nobody knows, then the floor: a record takes only
// a few unknown fields, but every key of the message is read.
void FieldStorm(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QStringList names;
    QStringList values;
    names.reserve(keys + 2);
    values.reserve(keys + 2);
    for (int i = 0; i < keys; ++i) {
        names.append(QStringLiteral("k%1").arg(i));
        values.append(QString::number(i % 10));
    }
    names.append({ "video", "mic" });
    values.append({ "on", "on" });
    const QString message = compact(QJsonDocument(QJsonObject { { "action", "changeuserfields" },
        { "id", "1042" }, { "keys", names.join(u',') }, { "values", values.join(u',') } }));
    ScriptedShell shell;
    MessageDispatcher dispatcher(shell);
    for (auto _ : state) {
        state.PauseTiming();
        resetLists();
        dispatcher.parsemessage(usersReply(100));
        state.ResumeTiming();
        dispatcher.parsemessage(message);
    }
    state.counters["message_bytes"] = double(message.toUtf8().size());
    state.counters["record_fields"] = double(App::userlist().find("1042")->fields().size());
    state.counters["ns_per_key"] = benchmark::Counter(double(state.iterations()) * keys,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A shell whose every part exists and takes messages without looking at them.
class SilentShell : public ClassroomShell {
public:
    class Part : public ICommunication {
    public:
        void setMessage(const QJsonObject& message) override { benchmark::DoNotOptimize(message); }
    };

    void selectNavItem(int) override { }
    void selectTab(int) override { }
    void navchangeHandler(int) override { }
    // One Part serves all five views. The shell owns it, so the pointers hold only as long as the
    // shell, which must outlive the dispatcher using it.
    ICommunication* whiteboardView() override { return &m_part; }
    ICommunication* shareScreenView() override { return &m_part; }
    ICommunication* chat() override { return &m_part; }
    ICommunication* callTheRollRespond() override { return &m_part; }
    ICommunication* sharedMediaPlayer() override { return &m_part; }
    void showCallTheRollPane() override { }
    // The answers about the media pane and the publisher are constant: hasPublisher stays false
    // even after createPublisher, so a repeated message gets the same answers from the shell each
    // time.
    bool isSharedMediaPaneVisible() const override { return true; }
    void resetSharedMediaPlayer() override { }
    void hideSharedMediaPane() override { }
    void openbrowser(const QString&, const QString&) override { }
    void communication(const QJsonObject&) override { }
    void stopHandCountdown() override { }
    void showFloorIcons(bool) override { }
    bool hasPublisher() const override { return false; }
    void createPublisher(const QJsonObject&, const QJsonObject&) override { }
    void removePublisher() override { }
    void communion(const QString&) override { }
    void alert(const QString&) override { }
    void dismissAlert(const QString&) override { }
    void openForceExit() override { }
    void pushBrowserView() override { }

private:
    Part m_part;
};

// The parse a message needs at the least: its text, and the JSON texts the protocol
// nests in the members that carry them (lists of users and chat records, a gag's user).
void parseNested(const QJsonValue& value)
{
    // Walks down from the message: a string is parsed and followed, an array is followed into its
    // objects, an object only into these members and only where they hold strings. A gag goes from
    // data text to array, to record, to user text, and ends at an object without these members.
    static const QStringList nesting { "users", "data", "user" };
    if (value.isString()) {
        const QJsonDocument inner = QJsonDocument::fromJson(value.toString().toUtf8());
        // Text that is not JSON yields a null document, whose object() is empty, so the recursion
        // ends there.
        parseNested(inner.isArray() ? QJsonValue(inner.array()) : QJsonValue(inner.object()));
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (item.isObject())
                parseNested(item);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (const QString& member : nesting) {
            const QJsonValue nested = object.value(member);
            if (nested.isString())
                parseNested(nested);
        }
    }
}

void rawParse(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    parseNested(document.object());
    benchmark::DoNotOptimize(document);
}

// One benchmark case. messages must not be empty, since the rounds index it modulo its size; with
// freshRoom only the first message is dispatched, so such a kind should hold just one.
struct MessageKind {
    const char* name;
    // Sent in turn, so that a kind that adds and removes comes back to where it began.
    QStringList messages;
    // The room's lists are emptied before each message (a reply that fills them).
    bool freshRoom = false;
};

QString json(const QJsonObject& object)
{
    return compact(QJsonDocument(object));
}

QString chatRecords(int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject { { "userid", QString::number(1000 + i) },
            { "username", "%E5%AD%A6%E7%94%9F" }, { "message", "%3Cp%3Ehello%3C%2Fp%3E" },
            { "date", "2026-1-2 3:04:05" }, { "datetime", "1767322800000" } });
    return compact(QJsonDocument(records));
}

QList<MessageKind> messageKinds()
{
    // Id 5000 lies outside the 1000 to 1099 of the 100-user room, so joined brings a newcomer and
    // exit names the same one again.
    const QJsonObject joiner { { "id", "5000" }, { "userid", "acct-new" },
        { "username", "%E6%96%B0" }, { "role", "2" }, { "video", "off" }, { "mic", "off" } };
    const QString joinerText = compact(QJsonDocument(QJsonArray { joiner }));
    // User 1042 is number 42 of the room and starts with the floor flags off (42 % 10 is not 0),
    // so each on/off pair returns to that start.
    const auto fields = [](const char* keys, const char* values) {
        return json({ { "action", "changeuserfields" }, { "id", "1042" }, { "keys", keys },
            { "values", values } });
    };
    const auto broadcast = [](QJsonObject message) {
        message.insert("action", "broadcast");
        return json(message);
    };
    const QString gagUser = json({ { "id", "1042" }, { "username", "x" } });
    return {
        { "get_users", { usersReply(100) }, true },
        { "joined_exit",
            { json({ { "action", "joined" }, { "users", joinerText } }),
                json({ { "action", "exit" }, { "users", joinerText } }) } },
        { "changeuserfields_flag", { fields("gaopaiyi", "on"), fields("gaopaiyi", "off") } },
        { "changeuserfields_floor",
            { fields("video,mic", "on,on"), fields("video,mic", "off,off") } },
        { "public_msg", { json({ { "action", "public_msg" }, { "data", chatRecords(1) } }) } },
        { "chathistory", { json({ { "action", "chathistory" }, { "data", chatRecords(20) } }) } },
        { "priavte_msg",
            { json({ { "action", "priavte_msg" }, { "message", "hi" },
                { "touser", QJsonObject { { "userid", "1042" } } } }) } },
        { "hand", { broadcast({ { "type", "hand" }, { "id", "1042" }, { "username", "x" } }) } },
        { "sharescreen",
            { broadcast({ { "type", "sharescreen" }, { "id", "1042" }, { "status", "on" } }) } },
        { "whiteboard",
            { broadcast({ { "type", "whiteboardLine" }, { "id", "1042" },
                { "points", "10,10,20,20,30,30,40,40" }, { "color", "0xff0000" } }) } },
        { "sendcmd",
            { broadcast({ { "type", "sendcmd" }, { "newrole", "2" },
                { "touser", QJsonObject { { "id", "1042" } } } }) } },
        { "gag",
            { broadcast({ { "type", "gag" }, { "value", "on" },
                { "data",
                    compact(
                        QJsonDocument(QJsonArray { QJsonObject { { "user", gagUser } } })) } }) } },
        { "unknown", { json({ { "action", "nothing_we_know" }, { "id", "1042" } }) } },
    };
}

double nanosecondsPer(int rounds, const std::function<void(int)>& run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        run(i);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / rounds;
}

// Parse and dispatch are timed in alternating blocks and the fastest block of each
// counts, so that a busy machine slows neither side alone.
void DispatchAgainstParse(benchmark::State& state, const MessageKind& kind)
{
    // Rebuilds the room of 100, so that list changes made by the kind before do not carry over and
    // user 1042 exists.
    resetLists();
    SilentShell shell;
    MessageDispatcher dispatcher(shell);
    dispatcher.parsemessage(usersReply(100));
    const QStringList& messages = kind.messages;
    // 4000 is even, so a kind with two messages sends both equally often and each block ends on
    // the one that undoes the other.
    const int rounds = kind.freshRoom ? 20 : 4000;
    const auto parse = [&](int i) { rawParse(messages.at(i % messages.size())); };
    const auto dispatch = [&](int i) {
        if (kind.freshRoom) {
            // Only the dispatch is timed, not the emptying of the lists.
            resetLists();
            const auto start = std::chrono::steady_clock::now();
            dispatcher.parsemessage(messages.at(0));
            return std::chrono::steady_clock::now() - start;
        }
        const auto start = std::chrono::steady_clock::now();
        dispatcher.parsemessage(messages.at(i % messages.size()));
        return std::chrono::steady_clock::now() - start;
    };
    double parseNs = std::numeric_limits<double>::max();
    double dispatchNs = std::numeric_limits<double>::max();
    for (auto _ : state) {
        for (int block = 0; block < 7; ++block) {
            parseNs = std::min(parseNs, nanosecondsPer(rounds, parse));
            std::chrono::duration<double, std::nano> spent {};
            for (int i = 0; i < rounds; ++i)
                spent += dispatch(i);
            dispatchNs = std::min(dispatchNs, spent.count() / rounds);
        }
    }
    state.counters["parse_ns"] = parseNs;
    state.counters["dispatch_ns"] = dispatchNs;
    // Both sides take the same texts, so the ratio shows what handling adds: 3000 ns of dispatch
    // against 2000 ns of parsing gives 1.5, half a parse on top of the bare parse.
    state.counters["ratio"] = dispatchNs / parseNs;
}

BENCHMARK(GetUsers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeUserFields)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FieldStorm)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(150000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Registered at run time, before the run starts, because the cases come from a list. The
    // benchmark keeps its own copy of kind, so the list may go after the loop. Names such as
    // DispatchAgainstParse/gag work with --benchmark_filter.
    for (const MessageKind& kind : messageKinds())
        benchmark::RegisterBenchmark(
            (std::string("DispatchAgainstParse/") + kind.name).c_str(), DispatchAgainstParse, kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
