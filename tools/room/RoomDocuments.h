#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <optional>

// The documents of the local room: one sample lesson whose pages the room draws itself,
// as the meeting server serves a converted document: the pictures "N.jpg" and the page
// count "file.txt" in the folder named after the document.
class RoomDocuments {
public:
    static constexpr int pageCount = 5;
    static constexpr int pageWidth = 892;
    static constexpr int pageHeight = 631;

    struct Answer {
        QByteArray body;
        QByteArray type;
    };

    // The document list's `body` for a room; `base` is the room's HTTP address.
    static QJsonArray documentList(const QString& base);
    // A page picture or the page count for a path under "/docs/", or none.
    static std::optional<Answer> file(const QString& path);
    static QByteArray drawPage(int page);
};
