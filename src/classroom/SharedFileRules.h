#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// How the shared-file list opens a file: which addresses count as none, the rewrites of
// office documents and pdf files to their HTML page and of media on Windows, who may
// open a file for the whole room, and the date a record shows.
class SharedFileRules {
public:
    // The record's `url` without surrounding white space; none when it is missing,
    // empty or the text "null".
    static std::optional<QString> address(const QJsonObject& record);
    // At most one rewrite of the final "." and extension for the operating system `os`.
    static QString rewrite(const QString& address, const QString& os);
    // The right "file" of the local participant's role: opening for the room, closing
    // the shared media everywhere.
    static bool hasFileRight();
    // The record's `datetime` as YYYY/MM/DD in the device's time zone.
    static QString dateText(const QJsonObject& record);
};
