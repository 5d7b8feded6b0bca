#include "WhiteboardStore.h"

#include "net/SignallingProtocol.h"

#include <QDebug>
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

WhiteboardStore::WhiteboardStore(qsizetype maxPerPage, qsizetype maxTotal)
    : m_maxPerPage(std::max<qsizetype>(1, maxPerPage))
    , m_maxTotal(std::max<qsizetype>(1, maxTotal))
{
}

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
        removeNamed(room, message.value(Board::Key::list).toString());
        return;
    }
    const bool clear = type == Board::Type::clear;
    if (!clear && !isKept(type))
        return;
    const PageKey key = keyOf(room, message.value(Board::Key::flexpaper).toString(),
        message.value(Board::Key::page).toVariant().toInt());
    if (clear) {
        for (const Stored& entry : m_pages.value(key))
            forgetStored(entry);
        m_pages.remove(key);
        m_roomPages[room].removeOne(key);
        m_pagesLogged.remove(key);
        return;
    }
    if (!m_roomPages[room].contains(key))
        m_roomPages[room].append(key);
    std::deque<Stored>& stored = m_pages[key];
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    if (qsizetype(stored.size()) >= m_maxPerPage)
        dropOldestOfPage(key);
    while (m_total > 0 && (m_total >= m_maxTotal || m_bytes + text.size() > maxTotalBytes))
        dropOldestOfAll();
    stored.push_back({ message.value(SignallingProtocol::Key::name).toString(), text, m_next });
    m_order.emplace_back(key, m_next);
    ++m_next;
    if (qsizetype(m_order.size()) > 2 * m_maxTotal)
        compactOrder();
    ++m_total;
    m_bytes += text.size();
}

void WhiteboardStore::removeNamed(const QString& room, const QString& list)
{
    const QStringList names = list.split(u',');
    const QSet<QString> removed(names.begin(), names.end());
    for (const PageKey& key : m_roomPages.value(room)) {
        std::deque<Stored>& stored = m_pages[key];
        std::erase_if(stored, [&](const Stored& entry) {
            if (!removed.contains(entry.name))
                return false;
            forgetStored(entry);
            return true;
        });
    }
}

void WhiteboardStore::forgetStored(const Stored& stored)
{
    --m_total;
    m_bytes -= stored.text.size();
}

void WhiteboardStore::dropOldestOfPage(const PageKey& key)
{
    std::deque<Stored>& stored = m_pages[key];
    if (stored.empty())
        return;
    if (!m_pagesLogged.contains(key)) {
        m_pagesLogged.insert(key);
        qInfo().noquote() << "vantorix-room: a whiteboard page holds" << m_maxPerPage
                          << "objects; its oldest are dropped";
    }
    forgetStored(stored.front());
    stored.pop_front();
}

void WhiteboardStore::dropOldestOfAll()
{
    if (!m_totalLogged) {
        m_totalLogged = true;
        qInfo().noquote() << "vantorix-room: the whiteboard store is full;"
                          << "the oldest objects of all pages are dropped";
    }
    while (!m_order.empty()) {
        const auto [key, order] = m_order.front();
        m_order.pop_front();
        std::deque<Stored>& stored = m_pages[key];
        // Entries before the page's front were removed or dropped already.
        if (!stored.empty() && stored.front().order == order) {
            forgetStored(stored.front());
            stored.pop_front();
            return;
        }
    }
}

void WhiteboardStore::compactOrder()
{
    m_order.clear();
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        for (const Stored& entry : page.value())
            m_order.emplace_back(page.key(), entry.order);
    }
    std::sort(m_order.begin(), m_order.end(),
        [](const auto& a, const auto& b) { return a.second < b.second; });
}

QJsonArray WhiteboardStore::page(const QString& room, const QString& document, int page) const
{
    QJsonArray body;
    for (const Stored& entry : m_pages.value(keyOf(room, document, page)))
        body.append(QJsonObject { { SignallingProtocol::Key::message, entry.text } });
    return body;
}
