#include "WhiteboardStore.h"

#include <QJsonDocument>
#include <QSet>

namespace {

const QSet<QString> keptTypes {
    QStringLiteral("whiteboardLine"),
    QStringLiteral("whiteboardText"),
    QStringLiteral("whiteboardRectang"),
    QStringLiteral("whiteboardCycle"),
    QStringLiteral("whiteboardEllipse"),
    QStringLiteral("whiteboardImage"),
    QStringLiteral("whiteboardArrow"),
    QStringLiteral("whiteboardStraightLine"),
    QStringLiteral("whiteboarddrag"),
};

} // namespace

WhiteboardStore::Key WhiteboardStore::keyOf(const QString& room, const QString& document, int page)
{
    return room + QChar(0) + document + QChar(0) + QString::number(page);
}

void WhiteboardStore::keep(const QString& room, const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("whiteboardremove")) {
        const QStringList names = message.value(QStringLiteral("list")).toString().split(u',');
        const QSet<QString> removed(names.begin(), names.end());
        for (const Key& key : m_roomPages.value(room)) {
            QList<Stored>& stored = m_pages[key];
            stored.removeIf([&](const Stored& entry) { return removed.contains(entry.name); });
        }
        return;
    }
    const bool clear = type == QLatin1String("whiteboardclear");
    if (!clear && !keptTypes.contains(type))
        return;
    const Key key = keyOf(room, message.value(QStringLiteral("flexpaper")).toString(),
        message.value(QStringLiteral("page")).toVariant().toInt());
    if (!m_roomPages[room].contains(key))
        m_roomPages[room].append(key);
    QList<Stored>& stored = m_pages[key];
    if (clear) {
        stored.clear();
        return;
    }
    if (stored.size() >= maxPerPage)
        return;
    stored.append({ message.value(QStringLiteral("name")).toString(),
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) });
}

QJsonArray WhiteboardStore::page(const QString& room, const QString& document, int page) const
{
    QJsonArray body;
    for (const Stored& entry : m_pages.value(keyOf(room, document, page)))
        body.append(QJsonObject { { QStringLiteral("message"), entry.text } });
    return body;
}
