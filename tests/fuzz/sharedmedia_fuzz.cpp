// A shared media file as a viewer downloads it: the input is the file a loopback HTTP
// server serves, which the demuxer opens, reads and decodes on its own thread, handing
// out pictures and sound. An input ends when the demuxer finishes, finds nothing, or
// after a second of the playback (it plays in real time), when the
// demuxer is closed as a viewer closes it.
#include "support/ScriptedHttpServer.h"

#include "media/ProgressiveDemuxer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

QByteArray file;
ScriptedHttpServer* server = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv); // never destroyed, as the process ends
    server = new ScriptedHttpServer;
    server->listenLocal();
    server->answerOthers([](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 200, file, 0 };
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    file = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    std::atomic<bool> ended { false };
    ProgressiveDemuxer::Events events;
    events.opened = [](const QVariantMap&) {};
    events.sound = [](const AudioChunk&) {};
    events.notFound = [&ended] { ended = true; };
    events.finished = [&ended] { ended = true; };
    events.failed = [&ended](const QString&) { ended = true; };
    events.picture = [](const QImage& picture) {
        if (picture.isNull())
            __builtin_trap();
    };
    {
        ProgressiveDemuxer demuxer(
            (server->base() + QStringLiteral("/shared.media")).toUtf8(), 16000, 1, {}, events);
        // The server answers on this thread.
        const QDeadlineTimer deadline(1000);
        while (!ended && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return 0;
}
