#include "ProgressiveReader.h"

#include "media/ProgressiveDemuxer.h"
#include "util/OutsideAddress.h"

#include <QTimer>

#include <cmath>

ProgressiveReader::ProgressiveReader(QObject* parent)
    : QObject(parent)
    , m_sound(SoundOutput::create(this))
{
}

ProgressiveReader::~ProgressiveReader()
{
    // Closed first: the sound output's device may run a nested event loop while it goes,
    // and a report of the reading thread delivered then must find the file closed, not a
    // reader half taken apart.
    close();
}

bool ProgressiveReader::isAllowed(const QUrl& url)
{
    return OutsideAddress::isWebAddress(url);
}

void ProgressiveReader::setBufferTime(double seconds)
{
    m_settings.bufferSeconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void ProgressiveReader::play(const QUrl& url)
{
    close();
    if (!isAllowed(url)) {
        // Reported from the event loop, as an unreachable address would be.
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation)
                emit streamNotFound();
        });
        return;
    }
    // Each event is forwarded only while the demuxer that raised it is still the
    // current one: a file closed or replaced says nothing more.
    const quint64 generation = m_generation;
    auto forward = [this, generation](auto deliver) {
        return [this, generation, deliver](auto&&... args) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, deliver, args...] {
                    if (generation == m_generation)
                        deliver(args...);
                },
                Qt::QueuedConnection);
        };
    };
    ProgressiveDemuxer::Events events;
    events.opened = forward([this](const QVariantMap& metadata) {
        emit metadataReceived(metadata);
        emit started();
    });
    events.notFound = forward([this] {
        close();
        emit streamNotFound();
    });
    events.picture = forward([this](const QImage& picture) { emit pictureReady(picture); });
    events.sound = forward([this](const AudioChunk& chunk) { m_sound->write(chunk); });
    events.finished = forward([this] { emit finished(); });
    events.failed = forward([this](const QString& text) { emit failed(text); });
    m_demuxer = std::make_unique<ProgressiveDemuxer>(
        url.toEncoded(), m_sound->sampleRate(), m_sound->channels(), m_settings, std::move(events));
}

void ProgressiveReader::pause()
{
    if (!m_demuxer)
        return;
    m_demuxer->pause();
    m_sound->clear();
}

bool ProgressiveReader::resume()
{
    if (!m_demuxer)
        return false;
    m_demuxer->resume();
    return true;
}

void ProgressiveReader::seek(double seconds)
{
    if (!m_demuxer)
        return;
    m_demuxer->seek(seconds);
    m_sound->clear();
}

void ProgressiveReader::close()
{
    ++m_generation;
    m_demuxer.reset();
    m_sound->clear();
}

bool ProgressiveReader::isPaused() const
{
    return m_demuxer && m_demuxer->isPaused();
}

double ProgressiveReader::time() const
{
    return m_demuxer ? m_demuxer->time() : 0;
}

double ProgressiveReader::duration() const
{
    return m_demuxer ? m_demuxer->duration() : 0;
}

qint64 ProgressiveReader::bytesLoaded() const
{
    return m_demuxer ? m_demuxer->bytesLoaded() : 0;
}

qint64 ProgressiveReader::bytesTotal() const
{
    return m_demuxer ? m_demuxer->bytesTotal() : 0;
}
