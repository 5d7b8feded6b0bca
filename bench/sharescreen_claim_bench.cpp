// What a shared screen costs a viewer when its "sharescreen" message claims a larger
// picture than its stream carries: the growth of resident memory while a Player with the
// claimed box plays a 640x480 H.263 stream, for a true claim and for 800x450 and
// 8192x8192 claims, in one run. The stream comes from a scripted RTMP server on loopback.
//
//   sharescreen_claim_bench [PICTURES played per claim, default 30]
#include "components/Player/Player.h"
#include "media/StreamReceiver.h"
#include "model/App.h"
#include "model/User.h"
#include "rtmp/RtmpMessage.h"
#include "support/EncodedPictures.h"
#include "support/ProcessStatus.h"
#include "support/RtmpScriptedServer.h"
#include "support/RtmpWire.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {

constexpr QSize stream(640, 480);

bool runUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return done();
}

double claimCostMb(QSize claim, const QList<MediaPacket>& pictures)
{
    RtmpScriptedServer server;
    App::rtmp = server.address();
    QWidget box;
    box.resize(1280, 720);
    box.show();
    const qint64 before = testsupport::statusKb("VmRSS:");
    auto config = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
        { "streamname", "screen" }, { "id", "sharer" }, { "title", "" }, { "volume", 0 } });
    auto* player = new Player(
        config, { { "video", false } }, { { "audio", false } }, Player::Source::SharedScreen, &box);
    player->setBoxSize(claim.width(), claim.height());
    player->show();
    if (!runUntil([&] { return !RtmpWire::commandsNamed(server, "play").isEmpty(); }))
        return -1;
    int shown = 0;
    QObject::connect(player->receiver(), &StreamReceiver::pictureReady, [&] { ++shown; });
    for (const MediaPacket& packet : pictures) {
        RtmpMessage message;
        message.type = RtmpMessage::Video;
        message.streamId = 1;
        message.chunkStreamId = RtmpMessage::VideoChunkStream;
        message.timestamp = packet.timestamp;
        message.payload = packet.body;
        server.sendMessage(message);
    }
    runUntil([&] { return shown >= int(pictures.size()); });
    (void)box.grab();
    const double mb = double(testsupport::statusKb("VmRSS:") - before) / 1024.0;
    delete player;
    return mb;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, atoi(argv[1])) : 30;
    User::id = QStringLiteral("bench");
    const QList<MediaPacket> pictures = testsupport::encodedPictures(count, stream);
    claimCostMb(stream, pictures); // codecs and fonts loaded before anything is measured
    for (const QSize claim : { stream, QSize(800, 450), QSize(8192, 8192) }) {
        std::printf("claim %4dx%-4d of a %dx%d stream: %8.1f MB\n", claim.width(), claim.height(),
            stream.width(), stream.height(), claimCostMb(claim, pictures));
    }
    return 0;
}
