// Applies arbitrary whiteboard messages, one JSON text per line, to a whiteboard whose
// canvas keeps what earlier lines drew, so that drags, removals and clears meet objects;
// then paints the canvas. Pictures the messages name are fetched from a loopback server
// that answers every address with the input's bytes after a line of "##" (an address of
// another host is taken as a path on it, so nothing leaves the process).
#include "support/FuzzApplication.h"
#include "support/ScriptedHttpServer.h"

#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray picture;
ScriptedHttpServer* server = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    server = new ScriptedHttpServer;
    server->listenLocal();
    server->answerOthers([](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 200, picture, 0 };
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Model::resetStateForTests();
    WhiteboardRight::reset();
    User::id = QStringLiteral("100");
    // Relative addresses resolve against the document list's address: to the server.
    App::flexpaper = server->base() + QStringLiteral("/list");
    App::whiteboard = server->base() + QStringLiteral("/store");

    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf("\n##\n");
    picture = split < 0 ? QByteArray() : input.mid(split + 4);
    {
        WhiteboardPanel panel;
        panel.resize(800, 600);
        const QString src = QStringLiteral("src");
        for (const QByteArray& line : input.left(split).split('\n')) {
            QJsonObject message = QJsonDocument::fromJson(line).object();
            const QUrl address(message.value(src).toString());
            if (!address.host().isEmpty())
                message.insert(src, address.path());
            panel.communication(message);
        }
        server->settle(&panel);
        QImage canvas(panel.canvas().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        panel.canvas().render(&painter);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
