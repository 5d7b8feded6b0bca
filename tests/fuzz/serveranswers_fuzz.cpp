// What the web services' answers mean once read: a loopback HTTP server answers the
// client's own requests with parts of the input, separated by lines of "##": the
// document list, the replay of a page, the page count, the page's picture, the sharing
// parameters, the shared files and the room info, in that order. The document list
// may name a document of its own (a relative address comes back here), whose page,
// count and replay are then fetched as the client fetches them.
#include "support/FuzzApplication.h"
#include "support/FuzzParts.h"
#include "support/ScriptedHttpServer.h"

#include "classroom/RoomEntry.h"
#include "classroom/SharedFileList.h"
#include "classroom/SharingParameters.h"
#include "classroom/WhiteboardDocument.h"
#include "components/Whiteboard/WhiteboardPicture.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"

#include <cstddef>
#include <cstdint>

namespace {

enum Part { DocumentList, Replay, PageCount, Picture, Sharing, SharedFiles, RoomInfo, Parts };

QList<QByteArray> parts;

ScriptedHttpServer* server = nullptr;

// Each address the client asks gets its part of the input.
void answerWithParts(ScriptedHttpServer& answering)
{
    const auto part = [](Part which) {
        return [which](const ScriptedHttpServer::Request&) {
            return ScriptedHttpServer::Answer { 200, parts.value(which), 0 };
        };
    };
    answering.answer(QStringLiteral("/list"), part(DocumentList));
    answering.answer(QStringLiteral("/store"), part(Replay));
    answering.answer(QStringLiteral("/share"), part(Sharing));
    answering.answer(QStringLiteral("/files"), part(SharedFiles));
    answering.answer(QStringLiteral("/room"), part(RoomInfo));
    // A document's page count and page picture lie next to the document.
    answering.answerOthers([](const ScriptedHttpServer::Request& request) {
        const bool count = request.path().endsWith(QLatin1String("file.txt"));
        return ScriptedHttpServer::Answer { 200, parts.value(count ? PageCount : Picture), 0 };
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    server = new ScriptedHttpServer;
    server->listenLocal();
    answerWithParts(*server);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Model::resetStateForTests();
    User::room = QStringLiteral("7");
    const QString base = server->base();
    App::flexpaper = base + QStringLiteral("/list?action=getflexpaper&room={room}");
    App::whiteboard = base + QStringLiteral("/store");
    App::httpservice = base + QStringLiteral("/share");
    App::documenturl = base + QStringLiteral("/files");
    parts = testsupport::fuzzParts(data, size);

    QObject context;
    WhiteboardDocument document;
    WhiteboardPicture page;
    QObject::connect(&document, &WhiteboardDocument::pageShown, &page,
        [&page](const QUrl& address) { page.load(address); });
    document.loadDocuments();
    SharingParameters::request(&context, [](const QJsonObject&) {});
    SharedFileList files;
    files.getdata(true);
    RoomEntry::requestRoomInfo(base + QStringLiteral("/room"));
    server->settle(&context);
    return 0;
}
