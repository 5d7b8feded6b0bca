#pragma once

#include <QAbstractHttpServer>
#include <QJsonObject>
#include <QTemporaryDir>

#include "RoomSharedFiles.h"
#include "WhiteboardStore.h"

class QHttpServerResponder;
class QUrlQuery;
class SignallingRoom;

// The HTTP side of the local room: the operator's web services (room settings, user
// count, update description and a small landing site) and the meeting server's
// document and upload addresses.
class RoomHttpService : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Options {
        // The version the update description names, and how long its answer takes.
        double updateVersion = 2;
        int updateDelayMs = 0;
        QString note = QStringLiteral("欢迎来到演示课堂");
        // What the whiteboard store keeps per page and in all.
        qsizetype boardPageLimit = WhiteboardStore::defaultPerPage;
        qsizetype boardTotalLimit = WhiteboardStore::defaultTotal;
    };

    RoomHttpService(const SignallingRoom& room, Options options, QObject* parent = nullptr);

    // Listens on loopback; 0 picks a free port. Returns the port, 0 on failure.
    quint16 listenLocal(quint16 port);
    QString base() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QJsonObject roomInfo() const;
    QByteArray landingPage(const QString& autoEnter) const;
    QByteArray storeUpload(const QHttpServerRequest& request);
    // The whiteboard's documents, pages and stored objects; false for other requests.
    bool answerWhiteboard(
        const QString& path, const QUrlQuery& query, QHttpServerResponder& responder);

    const SignallingRoom& m_room;
    Options m_options;
    RoomSharedFiles m_sharedFiles;
    quint16 m_port = 0;
    QTemporaryDir m_uploads;
    int m_uploadCount = 0;
    WhiteboardStore m_whiteboards;
};
