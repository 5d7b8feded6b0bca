// The local room: a meeting server and operator site on loopback for classes on one
// machine. Prints "vantorix-room ws=PORT http=PORT" once it listens.
#include "RoomHttpService.h"
#include "SignallingRoom.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Fills the settings text from the signalling port and the HTTP base address. Each arg() call
// replaces the lowest-numbered marker left, so the port must come first and the base second; the
// second call fills every %2 at once. {room} is no marker for arg() and reaches the file
// unchanged.
QString clientSettings(quint16 wsPort, const QString& base)
{
    return QStringLiteral("# written by vantorix-room\n"
                          "imurl=ws://127.0.0.1:%1/websocket/?request=\n"
                          "websiteapi=%2\n"
                          "getusernum=%2/api/?action=getusernum&room={room}\n"
                          "checkupdate=%2/resignpath/config/checkupdate.txt\n"
                          "website=%2/wap/?device=android\n"
                          "redirecturl=%2/wap/?device=android\n"
                          "httpservice=%2/api/?\n"
                          "documenturl=%2/api/?\n"
                          "whiteboard=%2/api/?\n"
                          "flexpaper=%2/api/?action=getflexpaper&room={room}\n"
                          "whiteboardimage=%2/upload\n")
        .arg(wsPort)
        .arg(base);
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are read for uploads; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption wsPort(QStringLiteral("ws-port"),
        QStringLiteral("signalling port (0: any)"), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
        QStringLiteral("HTTP port (0: any)"), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption settings(QStringLiteral("client-settings"),
        QStringLiteral("write a client settings file pointing at this room"),
        QStringLiteral("file"));
    const QCommandLineOption updateVersion(QStringLiteral("update-version"),
        QStringLiteral("version the update description names"), QStringLiteral("version"),
        QStringLiteral("2"));
    const QCommandLineOption updateDelay(QStringLiteral("update-delay"),
        QStringLiteral("milliseconds before the update description is answered"),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption autoMic(QStringLiteral("auto-mic"),
        QStringLiteral("anyone may take the floor without the host's grant"));
    const QCommandLineOption boardPageLimit(QStringLiteral("board-page-limit"),
        QStringLiteral("whiteboard messages kept per page"), QStringLiteral("count"),
        QString::number(WhiteboardStore::defaultPerPage));
    const QCommandLineOption boardTotalLimit(QStringLiteral("board-total-limit"),
        QStringLiteral("whiteboard messages kept in all"), QStringLiteral("count"),
        QString::number(WhiteboardStore::defaultTotal));
    parser.addOptions({ wsPort, httpPort, settings, updateVersion, updateDelay, autoMic,
        boardPageLimit, boardTotalLimit });
    parser.process(application);

    SignallingRoom room(parser.isSet(autoMic));
    RoomHttpService::Options options;
    options.updateVersion = parser.value(updateVersion).toDouble();
    options.updateDelayMs = parser.value(updateDelay).toInt();
    options.boardPageLimit = parser.value(boardPageLimit).toLongLong();
    options.boardTotalLimit = parser.value(boardTotalLimit).toLongLong();
    RoomHttpService http(room, options);

    QTextStream err(stderr);
    const quint16 ws = room.listen(parser.value(wsPort).toUShort());
    const quint16 web = http.listenLocal(parser.value(httpPort).toUShort());
    if (ws == 0 || web == 0) {
        err << "vantorix-room: cannot listen on loopback\n";
        return 1;
    }
    if (parser.isSet(settings)) {
        QSaveFile file(parser.value(settings));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(clientSettings(ws, http.base()).toUtf8()) < 0 || !file.commit()) {
            err << "vantorix-room: cannot write " << parser.value(settings) << '\n';
            return 1;
        }
    }
    QTextStream(stdout) << "vantorix-room ws=" << ws << " http=" << web << Qt::endl;
    return application.exec();
}
