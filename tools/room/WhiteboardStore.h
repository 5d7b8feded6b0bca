#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>

#include <deque>

// The whiteboard objects of the local room per document page, kept from the broadcasts
// it relays, as the meeting server answers the stored-objects request: object and drag
// messages are kept for their document and page, a clear empties its page, and a removal,
// which names no page, removes by name across the room's pages.
//
// What is kept is bounded per page and in total (a count of messages, and
// `maxTotalBytes` of text): past a bound the oldest messages go, and the room's log
// says so once for each page and for the total.
class WhiteboardStore {
public:
    static constexpr qsizetype defaultPerPage = 5000;
    static constexpr qsizetype defaultTotal = 50000;
    static constexpr qint64 maxTotalBytes = 256 * 1024 * 1024;

    explicit WhiteboardStore(
        qsizetype maxPerPage = defaultPerPage, qsizetype maxTotal = defaultTotal);

    void keep(const QString& room, const QJsonObject& message);
    // The stored-objects answer's `body`: [{"message": JSON text}, ...] in order.
    QJsonArray page(const QString& room, const QString& document, int page) const;

private:
    struct Stored {
        QString name;
        QString text;
        quint64 order;
    };
    using PageKey = QString;
    static PageKey keyOf(const QString& room, const QString& document, int page);
    void removeNamed(const QString& room, const QString& list);
    void dropOldestOfPage(const PageKey& key);
    void dropOldestOfAll();
    void forgetStored(const Stored& stored);
    // Rebuilds the order from what is kept, leaving out removed messages.
    void compactOrder();

    qsizetype m_maxPerPage;
    qsizetype m_maxTotal;
    QHash<PageKey, std::deque<Stored>> m_pages;
    // Which keys belong to a room, for removals.
    QHash<QString, QStringList> m_roomPages;
    // Every kept message's page in the order kept, for dropping the oldest of all; a
    // message removed meanwhile leaves an entry that no longer matches its page's front.
    std::deque<std::pair<PageKey, quint64>> m_order;
    quint64 m_next = 0;
    qsizetype m_total = 0;
    qint64 m_bytes = 0;
    QSet<PageKey> m_pagesLogged;
    bool m_totalLogged = false;
};
