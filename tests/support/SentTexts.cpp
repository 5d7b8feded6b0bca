#include "support/SentTexts.h"

#include "support/ScriptedRoomPeer.h"
#include "support/Wait.h"

#include "model/SignallingChannel.h"

#include <utility>

SentTexts::SentTexts(PeerSource peer, Filter keep)
    : m_peer(std::move(peer))
    , m_keep(std::move(keep))
{
}

void SentTexts::collect()
{
    ScriptedRoomPeer* peer = m_peer();
    if (!peer)
        return;
    if (peer != m_following) {
        m_following = peer;
        m_seen = 0;
    }
    const QList<QString>& texts = peer->texts();
    for (; m_seen < texts.size(); ++m_seen) {
        if (!m_keep || m_keep(texts[m_seen]))
            m_unread << texts[m_seen];
    }
}

void SentTexts::skipAll()
{
    collect();
    m_unread.clear();
}

QStringList SentTexts::take()
{
    collect();
    return std::exchange(m_unread, {});
}

QString SentTexts::waitForNext(int timeoutMs)
{
    testsupport::waitUntil(
        [this] {
            collect();
            return !m_unread.isEmpty();
        },
        timeoutMs);
    return m_unread.isEmpty() ? QString() : m_unread.takeFirst();
}

QStringList SentTexts::beforeMarker(SignallingChannel* channel, int timeoutMs)
{
    const QString marker = QStringLiteral(R"({"action":"testmarker","n":%1})").arg(++m_markers);
    if (channel)
        channel->send(marker);
    testsupport::waitUntil(
        [&] {
            collect();
            return m_unread.contains(marker);
        },
        timeoutMs);
    QStringList before;
    while (!m_unread.isEmpty()) {
        QString text = m_unread.takeFirst();
        if (text == marker)
            return before;
        before << std::move(text);
    }
    // Without the marker nothing shows that the rest has arrived.
    before << QStringLiteral("(the marker never reached the server)");
    return before;
}
