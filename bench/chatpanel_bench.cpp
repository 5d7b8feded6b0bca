// The chat panel under a long class: a history of 10,000 records, a class of 50,000
// bubbles and the rebuild after a change of width, each against the floor of laying
// the same texts out as plain QTextDocuments. Reports time and memory per bubble.
#include "components/Chat/ChatBubble.h"
#include "components/Chat/ChatModule.h"
#include "components/Chat/MessageList.h"
#include "model/Model.h"
#include "model/User.h"
#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "util/UriCode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTextDocument>
#include <benchmark/benchmark.h>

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

void HistoryIntoPanel(benchmark::State& state)
{
    const auto messages = makeMessages(10000);
    QJsonArray history;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        history.append(it->record);
    for (auto _ : state) {
        auto panel = makePanel();
        Clock clock;
        panel->setMessage({ { "action", "chathistory" }, { "data", history } });
        waitUntilAdded(*panel);
        report(state, clock, -1, int(messages.size()));
    }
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
        report(state, clock, heapInUse() - before, int(messages.size()));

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
    const auto messages = makeMessages(50000);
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
