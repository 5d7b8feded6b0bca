#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

class QHttpServerRequest;

// The room's shared files: a video and a song that FFmpeg makes when the room starts,
// and a document page made here, listed by "getsharefile" (asked for in the query or in
// a form body) and served under /files/ with byte ranges, so players can seek.
class RoomSharedFiles : public QObject {
    Q_OBJECT
public:
    explicit RoomSharedFiles(QObject* parent = nullptr);
    ~RoomSharedFiles() override;

    // Answers the request when it is the file list or one of the files; false otherwise.
    bool handle(
        const QHttpServerRequest& request, QHttpServerResponder& responder, const QString& base);

private:
    struct File {
        QString title;
        QString path;
        QByteArray type;
        QByteArray content;
    };

    void makeMedia();
    QByteArray list(const QString& base) const;
    void serve(
        const File& file, const QHttpServerRequest& request, QHttpServerResponder& responder) const;

    QTemporaryDir m_dir;
    QList<File> m_files;
    QList<QProcess*> m_makers;
    qint64 m_madeAt;
};
