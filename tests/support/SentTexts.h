#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

class ScriptedRoomPeer;
class SignallingChannel;

// What a client sent to the scripted room server, read in order: each text is handed
// out once, and texts that arrive together stay queued for the next reads, so a test
// sees duplicates and extra sends. Follows the server's latest connection; a new one is
// read from its start.
class SentTexts {
public:
    using PeerSource = std::function<ScriptedRoomPeer*()>;
    using Filter = std::function<bool(const QString&)>;

    // `keep` leaves out what the test does not look at (no filter keeps everything).
    explicit SentTexts(PeerSource peer, Filter keep = {});

    // Forgets everything sent so far.
    void skipAll();
    // Every text not handed out yet.
    QStringList take();
    // The oldest text not handed out yet, waiting for one; empty when none comes.
    QString waitForNext(int timeoutMs);
    // Sends a marker on `channel` and waits until it reaches the server; returns what
    // came before it and was not handed out yet. What the client queued before the
    // marker has arrived by then, so an empty list shows that nothing else was sent.
    QStringList beforeMarker(SignallingChannel* channel, int timeoutMs);

private:
    void collect();

    PeerSource m_peer;
    Filter m_keep;
    QPointer<ScriptedRoomPeer> m_following;
    qsizetype m_seen = 0;
    QStringList m_unread;
    int m_markers = 0;
};
