// Applies arbitrary whiteboard messages, one JSON text per line, to a whiteboard whose
// canvas keeps what earlier lines drew, so that drags, removals and clears meet objects;
// then uploads a picture and paints the canvas. A loopback server answers the upload
// with the input's part after a line of "##" and every other address (the pictures) with
// the part after the next such line. An address of another host, in a message or in
// the upload's answer, is taken as a path on the server: nothing leaves the process.
#include "support/FuzzApplication.h"
#include "support/FuzzParts.h"
#include "support/ScriptedFilePicker.h"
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
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray uploadAnswer;
QByteArray picture;
ScriptedHttpServer* server = nullptr;
QTemporaryFile* uploaded = nullptr; // what the user picks to upload

// The address of another host as the same path on the server.
QString onServer(const QString& address)
{
    const QUrl url(address);
    return url.host().isEmpty() ? address : server->base() + url.path();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    testsupport::startFuzzApplication(argc, argv);
    server = new ScriptedHttpServer;
    server->listenLocal();
    server->answer(QStringLiteral("/upload"), [](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 200, uploadAnswer, 0 };
    });
    server->answerOthers([](const ScriptedHttpServer::Request&) {
        return ScriptedHttpServer::Answer { 200, picture, 0 };
    });
    uploaded = new QTemporaryFile;
    uploaded->open();
    uploaded->write("picture");
    uploaded->flush();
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
    App::whiteboardimage = server->base() + QStringLiteral("/upload");

    const QList<QByteArray> parts = testsupport::fuzzParts(data, size);
    QList<QByteArray> answerFields = parts.value(1).split('&');
    answerFields.first() = onServer(QString::fromUtf8(answerFields.first())).toUtf8();
    uploadAnswer = answerFields.join('&');
    picture = parts.value(2);
    {
        ScriptedFilePicker picker;
        picker.answer = uploaded->fileName();
        WhiteboardPanel panel;
        panel.resize(800, 600);
        const QString src = QStringLiteral("src");
        for (const QByteArray& line : parts.first().split('\n')) {
            QJsonObject message = QJsonDocument::fromJson(line).object();
            if (message.value(src).isString())
                message.insert(src, onServer(message.value(src).toString()));
            panel.communication(message);
        }
        panel.uploadPicture(QStringLiteral("uploaded"));
        server->settle(&panel);
        QImage canvas(panel.canvas().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        panel.canvas().render(&painter);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
