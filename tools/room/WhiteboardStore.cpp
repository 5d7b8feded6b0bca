/*
 * Turns relayed drawing messages into per-page lists of compact JSON text that can be handed back
 * in arrival order. keep() files each message under a key built from room, document and page, and
 * records that key in m_roomPages so a removal can reach the room's pages without scanning other
 * rooms. page() builds the same key and only reads, so an unknown page gives an empty array.
 */
#include "WhiteboardStore.h"

#include "net/SignallingProtocol.h"

#include <QJsonDocument>
#include <QSet>

namespace Board = SignallingProtocol::Whiteboard;

namespace {

// The objects and their moves; the rest of the drawing broadcasts change what is kept.
bool isKept(const QString& type)
{
    return type != Board::Type::remove && type != Board::Type::clear
        && type != Board::Type::pdfscroller && type != Board::Type::showflexpaper
        && std::find(SignallingProtocol::Type::whiteboardDrawing.begin(),
               SignallingProtocol::Type::whiteboardDrawing.end(), type)
        != SignallingProtocol::Type::whiteboardDrawing.end();
}

} // namespace

WhiteboardStore::PageKey WhiteboardStore::keyOf(
    const QString& room, const QString& document, int page)
{
    // The null separators keep the fields apart: room "1" with document "23" and room "12" with
    // document "3" would otherwise share a key.
    return room + QChar(0) + document + QChar(0) + QString::number(page);
}

void WhiteboardStore::keep(const QString& room, const QJsonObject& message)
{
    const QString type = message.value(SignallingProtocol::Key::type).toString();
    if (type == Board::Type::remove) {
        const QStringList names = message.value(Board::Key::list).toString().split(u',');
        const QSet<QString> removed(names.begin(), names.end());
        for (const PageKey& key : m_roomPages.value(room)) {
            QList<Stored>& stored = m_pages[key];
            stored.removeIf([&](const Stored& entry) { return removed.contains(entry.name); });
        }
        return;
    }
    const bool clear = type == Board::Type::clear;
    if (!clear && !isKept(type))
        return;
    // Going through QVariant accepts the page as a number or as numeric text, so 3 and "3" reach
    // the same key.
    const PageKey key = keyOf(room, message.value(Board::Key::flexpaper).toString(),
        message.value(Board::Key::page).toVariant().toInt());
    if (!m_roomPages[room].contains(key))
        m_roomPages[room].append(key);
    QList<Stored>& stored = m_pages[key];
    if (clear) {
        stored.clear();
        return;
    }
    // A full page drops the newcomer and keeps the older entries.
    if (stored.size() >= maxPerPage)
        return;
    stored.append({ message.value(SignallingProtocol::Key::name).toString(),
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) });
}

QJsonArray WhiteboardStore::page(const QString& room, const QString& document, int page) const
{
    QJsonArray body;
    for (const Stored& entry : m_pages.value(keyOf(room, document, page)))
        body.append(QJsonObject { { SignallingProtocol::Key::message, entry.text } });
    return body;
}
