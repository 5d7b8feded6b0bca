// Arbitrary signalling texts, one message per line, from the room server to a whole
// classroom (the real shell with its chat, roster, video area and whiteboard) over a
// loopback WebSocket, as a room sends them. The classroom stays from input to input,
// as in a long lesson, and is entered again when an input made it leave. A classroom
// that stops answering the server's pings is a finding.
#include "support/ClassroomHarness.h"
#include "support/FuzzApplication.h"

#include "platform/Alert.h"
#include "views/MainView.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

ClassroomHarness* harness = nullptr;

bool inClassroom()
{
    return harness->shell() && harness->peer() && harness->peer()->isOpen()
        && harness->peer()->isConnected();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    harness = new ClassroomHarness; // never destroyed, as the application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!inClassroom()) {
        harness->navigator.popAll();
        harness->enter();
        if (!inClassroom())
            return 0;
    }
    ScriptedRoomPeer* peer = harness->peer();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n'))
        peer->sendText(QString::fromUtf8(line));
    static quint32 token = 0;
    const QByteArray asked = QByteArray::number(++token);
    peer->sendPing(asked);
    const bool answered = testsupport::runEventsUntil(
        [&] { return !inClassroom() || harness->peer() != peer || peer->pongs().contains(asked); });
    if (!answered) {
        std::fprintf(stderr, "the classroom stalled: no answer to a ping within 10 s\n");
        __builtin_trap();
    }
    for (Alert* alert : Alert::openAlerts())
        alert->dismiss();
    harness->takeSent();
    return 0;
}
