#include "MediaWorker.h"

MediaWorker::MediaWorker()
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("media worker"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

MediaWorker::~MediaWorker()
{
    m_thread.quit();
    m_thread.wait();
}

void MediaWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(job), Qt::QueuedConnection);
}
