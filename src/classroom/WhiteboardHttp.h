#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The whiteboard's one way to the network: the document list, page counts, stored
// pages, page and object pictures, and picture uploads. Only http and https addresses
// are fetched; an answer larger than `maxAnswerBytes` is cut off and counts as failed,
// and every request gives up after `transferLimitMs`. `done` gets none on any failure
// and is not called once the context has gone.
class WhiteboardHttp {
public:
    WhiteboardHttp() = delete;

    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;
    static constexpr int transferLimitMs = 30000;

    using Done = std::function<void(std::optional<QByteArray>)>;

    static bool isWebAddress(const QUrl& address);
    static void get(const QUrl& address, QObject* context, Done done);
    // A multipart form POST whose file part is the field "Filedata" with the file's name.
    static void upload(const QUrl& address, const QString& filePath, QObject* context, Done done);
};
