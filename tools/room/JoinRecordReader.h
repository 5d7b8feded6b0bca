#pragma once

#include <QJsonObject>
#include <QUrl>

#include <optional>

// The participant record a client sends in its connection address: Base64 of
// `{id:"...",userid:"...",...}` as the value of the query key `request`.
class JoinRecordReader {
public:
    // The record's fields as a User record (`username` stays percent-encoded as sent),
    // or none when the address carries no readable record with an `id`.
    static std::optional<QJsonObject> fromAddress(const QUrl& address);
    static std::optional<QJsonObject> fromText(const QString& record);
};
