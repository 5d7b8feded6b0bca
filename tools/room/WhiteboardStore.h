#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// The whiteboard objects of the local room per document page, kept from the broadcasts
// it relays, as the meeting server answers the stored-objects request: object and drag
// messages are kept for their document and page, a clear empties its page, and a removal,
// which names no page, removes by name across the room's pages.
class WhiteboardStore {
public:
    static constexpr qsizetype maxPerPage = 5000;

    void keep(const QString& room, const QJsonObject& message);
    // The stored-objects answer's `body`: [{"message": JSON text}, ...] in order.
    QJsonArray page(const QString& room, const QString& document, int page) const;

private:
    struct Stored {
        QString name;
        QString text;
    };
    using PageKey = QString;
    static PageKey keyOf(const QString& room, const QString& document, int page);

    QHash<PageKey, QList<Stored>> m_pages;
    // Which keys belong to a room, for removals.
    QHash<QString, QStringList> m_roomPages;
};
