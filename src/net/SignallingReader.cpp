#include "net/SignallingReader.h"

#include "net/SignallingMessage.h"
#include "net/SignallingParser.h"

#include <QPointer>

SignallingReader::SignallingReader(QObject* parent)
    : QObject(parent)
    , m_parser(new SignallingParser)
{
    m_thread.setObjectName(QStringLiteral("signalling parser"));
    m_parser->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_parser, &QObject::deleteLater);
    connect(this, &SignallingReader::parseOnWorker, m_parser, &SignallingParser::parse,
        Qt::QueuedConnection);
    connect(
        m_parser, &SignallingParser::parsed, this, &SignallingReader::parsed, Qt::QueuedConnection);
    m_thread.start();
}

SignallingReader::~SignallingReader()
{
    // A parse under way finishes first; its result is not handed on.
    disconnect(m_parser, nullptr, this, nullptr);
    m_thread.quit();
    m_thread.wait();
}

void SignallingReader::read(const QString& text)
{
    if (text.size() >= kWorkerThreshold) {
        m_queue.push_back({});
        emit parseOnWorker(text);
        return;
    }
    m_queue.push_back({ true, SignallingMessage::read(text) });
    deliver();
}

void SignallingReader::parsed(const QJsonObject& message, bool ok)
{
    // The worker answers in the order it was asked: this is the first entry it owes.
    for (Entry& entry : m_queue) {
        if (!entry.ready) {
            entry.ready = true;
            if (ok)
                entry.message = message;
            break;
        }
    }
    deliver();
}

void SignallingReader::deliver()
{
    // A message handed on may feed the reader again; the loop below takes that in too.
    if (m_delivering)
        return;
    m_delivering = true;
    const QPointer<SignallingReader> alive(this);
    while (!m_queue.empty() && m_queue.front().ready) {
        const std::optional<QJsonObject> message = std::move(m_queue.front().message);
        m_queue.pop_front();
        if (message)
            emit messageRead(*message);
        if (!alive)
            return;
    }
    m_delivering = false;
}
