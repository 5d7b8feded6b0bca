#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The meeting server's answer to "who shares the screen now": a "sharescreen" broadcast
// for the room, carried as JSON text in the answer's `body`.
class SharingParameters {
public:
    SharingParameters() = delete;

    static QString address();
    // The broadcast, or none for an empty answer, an answer that is no JSON, or a
    // missing, empty or unreadable `body`.
    static std::optional<QJsonObject> read(const QByteArray& answer);
    // Asks once; `done` runs only with a broadcast, and not after the context has gone.
    static void request(QObject* context, std::function<void(const QJsonObject&)> done);
};
