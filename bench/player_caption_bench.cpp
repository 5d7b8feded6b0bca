// What a tile's caption costs for a peer's name of 20 and of 200,000 characters: the
// event-thread time to build and paint a 320x240 Player with that caption, and the
// growth of the process's resident memory, for a few tiles in one run.
//
//   player_caption_bench [TILES per name length, default 5]
#include "components/Player/Player.h"
#include "model/App.h"
#include "model/User.h"
#include "support/ProcessStatus.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Cost {
    double msPerTile;
    double mbPerTile;
};

Cost tilesWithName(qsizetype length, int tiles)
{
    const QString name(length, u'W');
    QWidget grid;
    grid.resize(320 * tiles, 240);
    grid.show();
    QApplication::processEvents();
    const qint64 before = testsupport::statusKb("VmRSS:");
    std::vector<Player*> players;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < tiles; ++i) {
        auto config = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
            { "streamname", "bench" }, { "id", "bench" }, { "title", name }, { "volume", 0 } });
        auto* player = new Player(config, { { "video", false } }, { { "audio", false } },
            Player::Source::Participant, &grid);
        player->setBoxSize(320, 240);
        player->move(320 * i, 0);
        player->show();
        players.push_back(player);
    }
    QApplication::processEvents();
    (void)grid.grab(); // every caption painted once, glow picture included
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double mb = double(testsupport::statusKb("VmRSS:") - before) / 1024.0;
    return { ms / tiles, mb / tiles };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tiles = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // The local participant's own tiles: no connection, the caption is all there is.
    User::id = QStringLiteral("bench");
    App::rtmp = QStringLiteral("rtmp://127.0.0.1:1/live");
    tilesWithName(20, 1); // fonts and styles loaded before anything is measured
    const Cost shortName = tilesWithName(20, tiles);
    const Cost longName = tilesWithName(200000, tiles);
    std::printf("caption of 20 characters:      %8.2f ms  %8.2f MB per tile\n", shortName.msPerTile,
        shortName.mbPerTile);
    std::printf("caption of 200,000 characters: %8.2f ms  %8.2f MB per tile\n", longName.msPerTile,
        longName.mbPerTile);
    std::printf("ratio 200,000 / 20:            %8.2f x time\n",
        longName.msPerTile / std::max(0.001, shortName.msPerTile));
    return 0;
}
