#pragma once

#include "support/ClassroomHarness.h"
#include "support/ScriptedHttpServer.h"

#include <QJsonObject>

class WhiteboardPanel;

// A classroom whose whiteboard tab has been shown, its meeting server answers scripted:
// the document list names "/files/lesson.pdf" at page 1 with `pageCount` pages and the
// stored pages are empty unless a test scripts them. Object names come from a clock that
// counts up from `firstName`.
class WhiteboardHarness : public ClassroomHarness {
public:
    static constexpr qint64 firstName = 1700000000000;
    static inline const QString ownId = QStringLiteral("1700000000001");

    explicit WhiteboardHarness(int pageCount = 3);
    ~WhiteboardHarness();

    // Enters the room and shows the whiteboard tab; waits for its first loads.
    WhiteboardPanel* open();
    WhiteboardPanel* panel() const;

    // The next whiteboard message the client sends, parsed; empty when none comes.
    QJsonObject nextSent(int timeoutMs = 3000);
    // What the tail adds to a message at this page.
    static QJsonObject tail(QJsonObject message, int page = 1);

    ScriptedHttpServer http;
    qint64 nextName = firstName;
};
