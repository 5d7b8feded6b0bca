#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThread>

#include <deque>
#include <optional>

class SignallingParser;

// Reads the channel's text messages (SignallingMessage) and hands them on in the order
// they came. A large message is parsed on a worker thread of its own: a class's chat
// history of forty megabytes would hold the event thread for a second or more. Small
// messages are read at once; one that comes while a large one is still being parsed
// waits for it, so the order holds. Only the parse leaves the event thread; what the
// messages do happens on it.
class SignallingReader : public QObject {
    Q_OBJECT
public:
    // Texts of at least this many characters are parsed on the worker.
    static constexpr qsizetype kWorkerThreshold = 64 * 1024;

    explicit SignallingReader(QObject* parent = nullptr);
    ~SignallingReader() override;

    void read(const QString& text);
    // Messages taken in and not yet handed on.
    int pending() const { return int(m_queue.size()); }

signals:
    // A text that was no JSON object is not handed on.
    void messageRead(const QJsonObject& message);
    // Internal: to the worker.
    void parseOnWorker(const QString& text);

private:
    struct Entry {
        bool ready = false;
        std::optional<QJsonObject> message;
    };
    void parsed(const QJsonObject& message, bool ok);
    void deliver();

    QThread m_thread;
    SignallingParser* m_parser;
    std::deque<Entry> m_queue;
    bool m_delivering = false;
};
