// The shared-file tab under the largest list a room's answer may bring (the list's
// record limit): the records arriving into the shown tab and being painted, against the
// floor of a plain list view filled with the same titles and dates.
#include "classroom/SharedFileList.h"
#include "classroom/SharedFileRules.h"
#include "model/Model.h"
#include "views/FileView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Record i is dated i days after the first one, the step of 86400000 being a day in milliseconds.
// The index is widened to qint64 before the multiplication because the product leaves 32 bits from
// i = 25 on (25 * 86400000 = 2160000000).
std::vector<RecordPtr> makeRecords(int count)
{
    std::vector<RecordPtr> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.push_back(std::make_shared<Record>(
            QJsonObject { { "title", QStringLiteral("第%1课 课件").arg(i) },
                { "url", QStringLiteral("http://127.0.0.1/files/%1.pdf").arg(i) },
                { "datetime", QString::number(1512000000000LL + qint64(i) * 86400000) } }));
    return records;
}

// Hands over the time measured by hand, in seconds as SetIterationTime takes it; this goes with
// UseManualTime at the registrations below. The counter is overwritten by each iteration, so it
// shows the last one.
void report(benchmark::State& state, qint64 nanoseconds, int count)
{
    state.SetIterationTime(double(nanoseconds) / 1e9);
    state.counters["us_per_record"] = double(nanoseconds) / 1000.0 / count;
}

void ListIntoTab(benchmark::State& state)
{
    const auto records = makeRecords(SharedFileList::recordLimit);
    FileView view;
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Emptied before the clock starts, so that removing the previous iteration's records is
        // not counted.
        SharedFileList::listdata().clear();
        QElapsedTimer clock;
        clock.start();
        for (const RecordPtr& record : records)
            SharedFileList::listdata().append(record);
        // grab() paints the widget at once into a pixmap, which puts the painting inside the clock
        // without a turn of the event loop.
        benchmark::DoNotOptimize(view.grab());
        report(state, clock.nsecsElapsed(), int(records.size()));
    }
    // The list is reached by a static call and outlives the view, so it is left empty.
    SharedFileList::listdata().clear();
}

void ListFloor(benchmark::State& state)
{
    const auto records = makeRecords(SharedFileList::recordLimit);
    QStringListModel model;
    QListView list;
    // The view measures one item and takes its size for the others, which keeps the floor low.
    list.setUniformItemSizes(true);
    list.setModel(&model);
    list.resize(800, 600);
    list.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        model.setStringList({});
        QElapsedTimer clock;
        clock.start();
        for (const RecordPtr& record : records) {
            // Rows go in one at a time, as the records do in the other benchmark; a single
            // setStringList() would be one reset of the model.
            const int row = model.rowCount();
            model.insertRows(row, 1);
            model.setData(model.index(row),
                record->text("title") + u' ' + SharedFileRules::dateText(record->fields()));
        }
        benchmark::DoNotOptimize(list.grab());
        report(state, clock.nsecsElapsed(), int(records.size()));
    }
}

BENCHMARK(ListIntoTab)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, since the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Model::resetForTests();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
