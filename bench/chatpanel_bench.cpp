// The chat panel under a long class.
// - Per bubble against the floor of laying the same texts out as plain QTextDocuments:
//   a history of 10,000 records, a class of 50,000 records (of which the panel keeps
//   its limit of bubbles) and the rebuild after a change of width.
// - The worst record: records a peer can make as costly as it likes (a huge `date`,
//   a megabyte of text, thousands of paragraphs, endless words, many sprites); each
//   must cost less than one frame (16 ms).
// - Through a real WebSocket from a room on its own thread, into the dispatcher and
//   the panel: a history of 100,000 typical records in one message (time to take it,
//   the longest event-loop gap, memory), and a flood of 10,000 messages a second for
//   10 s (memory after, the longest gap).
#include "support/ScriptedRoomServer.h"
#include "support/ScriptedShell.h"

#include "classroom/MessageDispatcher.h"
#include "components/Chat/ChatBubble.h"
#include "components/Chat/ChatModule.h"
#include "components/Chat/MessageList.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/SignallingChannel.h"
#include "model/User.h"
#include "net/SignallingProtocol.h"
#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "util/Settings.h"
#include "util/UriCode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr int kPanelWidth = 420;

struct Message {
    QString text;
    QJsonObject record;
};

std::vector<Message> makeMessages(int count)
{
    const QString words[]
        = { "好的", "老师", "question", "abc", "<tag>", "&", "明白了", "page 3", "谢谢", "ok" };
    std::vector<Message> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString typed;
        for (int w = 0; w < 3 + i % 12; ++w)
            typed += words[(i + w * 7) % std::size(words)] + u' ';
        ChatBody body = ChatBody::fromTypedText(typed);
        for (int s = 0; s < i % 3; ++s) {
            const Emoticon& emoticon = EmoticonSet::all()[(i + s) % EmoticonSet::all().size()];
            body.sprites.append({ EmoticonSet::qualifiedName(emoticon), (i * 3 + s * 5) % 20 });
        }
        const QString name = QStringLiteral("学生%1").arg(i % 40);
        out.push_back({ name + QStringLiteral("10:2:3 :  \n") + typed,
            { { "action", "public_msg" }, { "userid", QString::number(i % 40) },
                { "username", UriCode::encodeURI(name) }, { "message", body.toMessage() },
                { "date", "2024-5-6 10:2:3" }, { "datetime", "1714960923000" } } });
    }
    return out;
}

// Bytes the heap has handed out and not taken back.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

void waitUntilAdded(ChatModule& panel)
{
    while (panel.pendingRecords() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::unique_ptr<ChatModule> makePanel()
{
    auto panel = std::make_unique<ChatModule>();
    panel->resize(kPanelWidth, 600);
    panel->show();
    QCoreApplication::processEvents();
    return panel;
}

// The floor: each bubble's text as one plain document laid out at the field's width.
std::vector<std::unique_ptr<QTextDocument>> layOutFloor(const std::vector<Message>& messages)
{
    std::vector<std::unique_ptr<QTextDocument>> documents;
    documents.reserve(messages.size());
    for (const Message& message : messages) {
        auto document = std::make_unique<QTextDocument>();
        document->setPlainText(message.text);
        document->setTextWidth(kPanelWidth - 54);
        benchmark::DoNotOptimize(document->size());
        documents.push_back(std::move(document));
    }
    return documents;
}

// Wall time and the event thread's own CPU time: on a shared machine the wall clock
// counts what other processes took from us, the CPU clock only our own work.
class Clock {
public:
    Clock() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuNanos();
    }
    qint64 wallNanos() const { return m_wall.nsecsElapsed(); }
    qint64 cpuNanosElapsed() const { return cpuNanos() - m_cpu; }

private:
    static qint64 cpuNanos()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

void report(
    benchmark::State& state, const Clock& clock, qint64 bytes, int bubbles, const char* prefix = "")
{
    state.counters[std::string(prefix) + "us_per_bubble"]
        = double(clock.wallNanos()) / 1000.0 / bubbles;
    state.counters[std::string(prefix) + "cpu_us_per_bubble"]
        = double(clock.cpuNanosElapsed()) / 1000.0 / bubbles;
    if (bytes >= 0)
        state.counters["KiB_per_bubble"] = double(bytes) / 1024.0 / bubbles;
}

void HistoryFloor(benchmark::State& state)
{
    const auto messages = makeMessages(10000);
    for (auto _ : state) {
        Clock clock;
        const auto documents = layOutFloor(messages);
        report(state, clock, -1, int(messages.size()));
    }
}

void LongClass(benchmark::State& state)
{
    const auto messages = makeMessages(50000);
    for (auto _ : state) {
        const qint64 before = heapInUse();
        auto panel = makePanel();
        Clock clock;
        // A busy class: ten records between two turns of the event loop.
        for (size_t i = 0; i < messages.size(); ++i) {
            panel->setMessage(messages[i].record);
            if (i % 10 == 9)
                QCoreApplication::processEvents();
        }
        waitUntilAdded(*panel);
        const qint64 heap = heapInUse() - before;
        report(state, clock, -1, int(messages.size()));
        // The panel keeps its limit of bubbles; memory is per bubble kept.
        state.counters["bubbles_kept"] = panel->msggroup()->count();
        state.counters["KiB_per_bubble"] = double(heap) / 1024.0 / panel->msggroup()->count();

        // The rebuild after a change of width: the rows in sight lay their text out again
        // at once, the others when they come into sight.
        panel->resize(kPanelWidth - 60, 600);
        QCoreApplication::processEvents();
        clock.restart();
        MessageList* list = panel->msggroup();
        int rebuilt = 0;
        for (int i = 0; i < list->count(); ++i) {
            ChatBubble* bubble = list->at(i);
            if (bubble->parentWidget() == list) {
                bubble->addParlevox();
                QCoreApplication::processEvents();
                ++rebuilt;
            }
        }
        report(state, clock, -1, rebuilt, "rebuild_");
        state.counters["rows_rebuilt"] = rebuilt;
        // What the builds posted is handled before the panel goes, as the event loop would.
        QCoreApplication::processEvents();
    }
}

void LongClassFloor(benchmark::State& state)
{
    // The documents of the bubbles the panel keeps.
    const auto messages = makeMessages(Settings::chatBubbleLimit.get());
    for (auto _ : state) {
        const qint64 before = heapInUse();
        Clock clock;
        const auto documents = layOutFloor(messages);
        report(state, clock, heapInUse() - before, int(messages.size()));
        clock.restart();
        for (auto& document : documents) {
            document->setTextWidth(kPanelWidth - 114);
            benchmark::DoNotOptimize(document->size());
        }
        report(state, clock, -1, int(documents.size()), "rebuild_");
    }
}

QJsonObject recordWith(const QString& date, const QString& name, const QString& message)
{
    return { { "action", "public_msg" }, { "userid", "3" },
        { "username", UriCode::encodeURI(name) }, { "message", message }, { "date", date },
        { "datetime", "1714960923000" } };
}

// One record into a panel, in sight and (behind 30 others) out of sight; the worst
// of the two, in milliseconds.
double recordCostMs(const QJsonObject& record)
{
    double worst = 0;
    for (const bool inSight : { true, false }) {
        auto panel = makePanel();
        if (!inSight) {
            for (int i = 0; i < 30; ++i)
                panel->setMessage(recordWith("2024-5-6 10:2:3", "x",
                    ChatBody::fromTypedText(QString(40, u'x')).toMessage()));
            waitUntilAdded(*panel);
            QCoreApplication::processEvents();
        }
        QElapsedTimer clock;
        clock.start();
        panel->setMessage(record);
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        waitUntilAdded(*panel);
        QCoreApplication::processEvents();
    }
    return worst;
}

void WorstRecord(benchmark::State& state)
{
    const QString typical = ChatBody::fromTypedText("好的 老师 question").toMessage();
    QStringList paragraphs;
    for (int i = 0; i < 20000; ++i)
        paragraphs << QString::number(i);
    QString words;
    for (int i = 0; i < 100000; ++i)
        words += QStringLiteral("词 ");
    ChatBody sprites = ChatBody::fromTypedText(QString(300, u'a'));
    for (int i = 0; i < 300; ++i)
        sprites.sprites.append(
            { EmoticonSet::qualifiedName(EmoticonSet::all()[i % EmoticonSet::all().size()]), i });
    QString markup;
    for (int i = 0; i < 20000; ++i)
        markup += QStringLiteral("<P><FONT SIZE=\"30\">p</FONT></P>");
    const auto document = [](const QString& htmlText) {
        return UriCode::encodeURI(
            "<rtf><htmlText>" + htmlText.toHtmlEscaped() + "</htmlText><sprites/></rtf>");
    };
    const struct {
        const char* name;
        QJsonObject record;
    } cases[] = {
        { "typical", recordWith("2024-5-6 10:2:3", "学生", typical) },
        { "date_1M_chars", recordWith("2024-5-6 " + QString(1000000, u'9'), "学生", typical) },
        { "date_1M_chars_no_blank", recordWith(QString(1000000, u'9'), "学生", typical) },
        { "name_100k_chars", recordWith("2024-5-6 10:2:3", QString(100000, u'名'), typical) },
        { "body_at_bound_chinese",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(QString(Settings::chatBodyLimit.get() / 9 - 100, u'明'))
                    .toMessage()) },
        { "body_at_bound_one_word",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(QString(Settings::chatBodyLimit.get() - 400, u'x'))
                    .toMessage()) },
        { "body_at_bound_words",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(words.left(Settings::chatBodyLimit.get() / 7))
                    .toMessage()) },
        { "body_1MiB_chinese",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(QString((1 << 20) - 4096, u'明')).toMessage()) },
        { "body_1MiB_one_word",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(QString((1 << 20) - 4096, u'x')).toMessage()) },
        { "body_100k_words",
            recordWith("2024-5-6 10:2:3", "学生", ChatBody::fromTypedText(words).toMessage()) },
        { "body_20k_lines",
            recordWith("2024-5-6 10:2:3", "学生",
                ChatBody::fromTypedText(paragraphs.join('\n')).toMessage()) },
        { "body_20k_paragraphs", recordWith("2024-5-6 10:2:3", "学生", document(markup)) },
        { "body_300_sprites", recordWith("2024-5-6 10:2:3", "学生", sprites.toMessage()) },
    };
    for (auto _ : state) {
        double worst = 0;
        for (const auto& c : cases) {
            const double ms = recordCostMs(c.record);
            state.counters[std::string("ms_") + c.name] = ms;
            worst = std::max(worst, ms);
        }
        state.counters["worst_ms"] = worst;
    }
}

// Resident memory of the process, in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1
        ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0
        : 0;
}

// The room, on a thread of its own, so that what it sends costs the client's event
// thread nothing and a stalled client does not slow the room down.
class RoomThread {
public:
    RoomThread()
    {
        m_thread.start();
        run([this] {
            m_server = new ScriptedRoomServer;
            m_server->listen();
        });
    }
    ~RoomThread()
    {
        run([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }
    // Runs `call` on the room's thread and waits for it.
    void run(const std::function<void()>& call)
    {
        QObject context;
        context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&context, call, Qt::BlockingQueuedConnection);
    }
    ScriptedRoomServer* server() const { return m_server; }
    QThread& thread() { return m_thread; }

private:
    QThread m_thread;
    ScriptedRoomServer* m_server = nullptr;
};

// The dispatcher's shell, whose chat is a real panel.
class ChatShell : public ScriptedShell {
public:
    explicit ChatShell(ChatModule& panel)
        : m_panel(panel)
    {
    }
    ICommunication* chat() override { return &m_panel; }

private:
    ChatModule& m_panel;
};

// The longest gap between two turns of the event thread while it runs.
class GapMeter {
public:
    GapMeter()
    {
        m_turns.setInterval(0);
        QObject::connect(&m_turns, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.nsecsElapsed());
            m_since.restart();
        });
        m_since.start();
        m_turns.start();
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    QTimer m_turns;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// False when `done` did not come within the time.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A class's history of typical records as the room keeps them: short typed lines as
// the chat bar sends them, about 400 bytes each on the wire.
QString historyAnswer(int count)
{
    const QString words[] = { "好的", "老师", "question", "abc", "明白了", "page 3", "谢谢", "ok" };
    QJsonArray records;
    for (int i = count - 1; i >= 0; --i) {
        QString typed;
        for (int w = 0; w < 2 + i % 5; ++w)
            typed += words[(i + w * 3) % std::size(words)] + u' ';
        records.append(
            recordWith(QStringLiteral("2024-5-6 10:2:3"), QStringLiteral("学生%1").arg(i % 40),
                ChatBody::fromTypedText(typed).toMessage(ChatBody::Layout::OneLine)));
    }
    return QString::fromUtf8(QJsonDocument(
        QJsonObject { { "action", "chathistory" },
            { "data", QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)) } })
                                 .toJson(QJsonDocument::Compact));
}

struct Visit {
    RoomThread room;
    std::unique_ptr<ChatModule> panel;
    std::unique_ptr<ChatShell> shell;
    std::unique_ptr<MessageDispatcher> dispatcher;
    ScriptedRoomPeer* peer = nullptr;

    Visit()
    {
        App::imurl = room.server()->imurl();
        panel = std::make_unique<ChatModule>();
        panel->resize(kPanelWidth, 600);
        panel->show();
        shell = std::make_unique<ChatShell>(*panel);
        dispatcher = std::make_unique<MessageDispatcher>(*shell);
        dispatcher->openConnection();
        runUntil([&] { return App::im.get() && App::im.get()->isOpen(); });
        room.run([&] { peer = room.server()->lastPeer(); });
    }
    bool connectionKept() const
    {
        int peers = 0;
        const_cast<RoomThread&>(room).run([&] { peers = int(room.server()->peers().size()); });
        return peers == 1 && App::im.get() && App::im.get()->isOpen();
    }
};

QString publicFrame(const QJsonObject& record)
{
    return QString::fromUtf8(QJsonDocument(
        QJsonObject { { "action", "public_msg" }, { "user", "{}" },
            { "data",
                QString::fromUtf8(
                    QJsonDocument(QJsonArray { record }).toJson(QJsonDocument::Compact)) } })
                                 .toJson(QJsonDocument::Compact));
}

void HistoryIntoPanel(benchmark::State& state)
{
    const auto messages = makeMessages(10000);
    QJsonArray history;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        history.append(it->record);
    for (auto _ : state) {
        // A panel takes the history it asked for.
        Visit visit;
        if (!runUntil([&] { return !visit.panel->isHistoryPollRunning(); })) {
            state.SkipWithError("the panel did not ask for the history");
            return;
        }
        Clock clock;
        visit.panel->setMessage({ { "action", "chathistory" }, { "data", history } });
        waitUntilAdded(*visit.panel);
        report(state, clock, -1, int(messages.size()));
    }
}

void HistoryTake(benchmark::State& state)
{
    // The same, timed from the request to the last bubble, with the longest gap over
    // the whole of it (transfer, parse, dispatch and adding).
    const QString answer = historyAnswer(100000);
    for (auto _ : state) {
        const double before = residentMiB();
        Visit visit;
        std::atomic<qint64> askedAt { -1 };
        QElapsedTimer clock;
        clock.start();
        visit.room.run([&] {
            ScriptedRoomPeer* peer = visit.peer;
            const auto answerOnce = [&, peer] {
                if (askedAt.load() >= 0)
                    return;
                askedAt = clock.nsecsElapsed();
                peer->sendText(answer);
            };
            // The request may have come while the visit was still opening.
            if (peer->texts().contains(SignallingProtocol::historyRequest))
                answerOnce();
            QObject::connect(
                peer, &ScriptedRoomPeer::textReceived, peer, [answerOnce](const QString& text) {
                    if (text == SignallingProtocol::historyRequest)
                        answerOnce();
                });
        });
        if (!runUntil([&] { return askedAt.load() >= 0; })) {
            state.SkipWithError("the panel did not ask for the history");
            return;
        }
        GapMeter gaps;
        if (!runUntil([&] {
                return visit.panel->pendingRecords() == 0
                    && visit.panel->msggroup()->count() >= Settings::chatBubbleLimit.get();
            })) {
            state.counters["connection_kept"] = visit.connectionKept() ? 1 : 0;
            state.SkipWithError("the history was not taken");
            return;
        }
        state.counters["take_s"] = double(clock.nsecsElapsed() - askedAt.load()) / 1e9;
        state.counters["gap_ms"] = gaps.longestMs();
        state.counters["MiB_answer"] = double(answer.toUtf8().size()) / 1048576.0;
        state.counters["connection_kept"] = visit.connectionKept() ? 1 : 0;
        state.counters["bubbles"] = visit.panel->msggroup()->count();
        state.counters["rss_MiB_added"] = residentMiB() - before;
    }
}

void Flood(benchmark::State& state)
{
    // 10,000 messages a second for 10 s: 100 every 10 ms, each one public frame.
    const auto messages = makeMessages(1000);
    QStringList frames;
    for (const Message& message : messages)
        frames << publicFrame(message.record);
    for (auto _ : state) {
        const double before = residentMiB();
        Visit visit;
        runUntil([&] { return !visit.panel->isHistoryPollRunning(); });
        GapMeter gaps;
        std::atomic<bool> done { false };
        std::atomic<int> sent { 0 };
        QTimer* sender = nullptr;
        visit.room.run([&] {
            sender = new QTimer;
            sender->setTimerType(Qt::PreciseTimer);
            sender->setInterval(10);
            auto* started = new QElapsedTimer;
            started->start();
            QObject::connect(sender, &QTimer::timeout, [&, started, peer = visit.peer] {
                // Catches up after a late tick, so the rate holds.
                const qint64 due = std::min<qint64>(100000, started->elapsed() * 10);
                while (sent < due) {
                    peer->sendText(frames.at(sent % frames.size()));
                    ++sent;
                }
                if (sent >= 100000) {
                    sender->stop();
                    delete started;
                    done = true;
                }
            });
            sender->start();
        });
        QElapsedTimer clock;
        clock.start();
        runUntil([&] { return done.load(); });
        state.counters["flood_s"] = double(clock.nsecsElapsed()) / 1e9;
        state.counters["gap_ms_during"] = gaps.longestMs();
        runUntil([&] { return visit.panel->pendingRecords() == 0 && visit.dispatcher->session(); });
        QCoreApplication::processEvents();
        state.counters["settled_s"] = double(clock.nsecsElapsed()) / 1e9;
        state.counters["gap_ms"] = gaps.longestMs();
        state.counters["bubbles"] = visit.panel->msggroup()->count();
        state.counters["rss_MiB_after"] = residentMiB();
        state.counters["rss_MiB_added"] = residentMiB() - before;
        state.counters["connection_kept"] = visit.connectionKept() ? 1 : 0;
        visit.room.run([&] { delete sender; });
    }
}

BENCHMARK(WorstRecord)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HistoryTake)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Flood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HistoryIntoPanel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HistoryFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongClass)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongClassFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Model::resetForTests();
    User::id = QStringLiteral("7");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
