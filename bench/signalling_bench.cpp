// The dispatcher's cost per message against rooms of growing size: a "get_users" reply
// with the whole roster, and a stream of "changeuserfields" against that roster. The
// lists are indexed by id, so a field change should cost the same in a room of 100 as
// in one of 10,000.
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
    return compact(QJsonDocument(
        QJsonObject { { "action", "get_users" }, { "users", compact(QJsonDocument(users)) } }));
}

// 100,000 field changes spread over the roster: flags, nicknames, the whiteboard right,
// and the floor given and taken back.
QStringList fieldChanges(int roster)
{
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
        const int user = (i / int(std::size(changes)) * 7919) % roster;
        messages.append(compact(QJsonDocument(QJsonObject { { "action", "changeuserfields" },
            { "id", QString::number(1000 + user) }, { "keys", keys }, { "values", values } })));
    }
    return messages;
}

void resetLists()
{
    App::userlist().clear();
    App::uservideos().clear();
    App::handlist().clear();
}

void GetUsers(benchmark::State& state)
{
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

BENCHMARK(GetUsers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeUserFields)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
