// The entry point of a Google Benchmark program whose cases need widgets: an application
// on the offscreen platform, so a benchmark runs the same with or without a display. A
// benchmark that prepares more before its cases run keeps a main of its own.
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
