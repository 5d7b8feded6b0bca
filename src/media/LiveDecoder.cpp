/*
 * Carries packets through a queue to a loop on the worker, and returns the results as queued calls
 * that emit the signals on this object's thread. Setters store values in the shared state, under a
 * mutex or as atomics, and the loop reads them packet by packet, so a change needs no restart. On
 * destruction the stop flag goes up first; then the worker is joined while the other members still
 * exist, which is what lets its jobs use a plain this.
 */
#include "LiveDecoder.h"

#include "media/AudioDecoder.h"
#include "media/VideoDecoder.h"

#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

struct LiveDecoder::Codecs {
    DecodeQueue queue;
    VideoDecoder video;
    AudioDecoder audio;
    // Settings the event thread changes while the worker decodes.
    std::mutex settingsMutex;
    QList<QSize> pictureSizes { QSize() };
    int soundRate = 0;
    int soundChannels = 0;
    std::atomic<bool> soundEnabled = true;
    std::atomic<int> minimumDecodeMs = 0;
    std::atomic<bool> stopping = false;
};

LiveDecoder::LiveDecoder(QObject* parent)
    : QObject(parent)
    , m_codecs(std::make_shared<Codecs>())
{
}

// The worker stops after the packet it decodes now, not after the whole queue.
LiveDecoder::~LiveDecoder()
{
    m_codecs->stopping = true;
}

void LiveDecoder::setSoundFormat(int sampleRate, int channels)
{
    const std::lock_guard lock(m_codecs->settingsMutex);
    m_codecs->soundRate = sampleRate;
    m_codecs->soundChannels = channels;
}

void LiveDecoder::setSoundEnabled(bool enabled)
{
    m_codecs->soundEnabled = enabled;
}

void LiveDecoder::setPictureSizes(const QList<QSize>& sizes)
{
    const std::lock_guard lock(m_codecs->settingsMutex);
    m_codecs->pictureSizes = sizes;
}

void LiveDecoder::restartAtKeyFrame()
{
    m_codecs->queue.waitForKeyFrame();
}

void LiveDecoder::setMinimumDecodeTime(int ms)
{
    m_codecs->minimumDecodeMs = std::max(0, ms);
}

qint64 LiveDecoder::droppedPackets() const
{
    return m_codecs->queue.dropped();
}

void LiveDecoder::decode(const MediaPacket& packet)
{
    // Sound that is switched off never enters the queue, so it takes no room from pictures.
    if (packet.kind == MediaPacket::Kind::Audio && !m_codecs->soundEnabled)
        return;
    // A run is posted only when push asks for one; otherwise no new job is made for the packet.
    if (m_codecs->queue.push(packet))
        m_worker.post([this] { drain(); });
}

// Runs on the worker until the queue is empty; a packet that comes meanwhile is taken in
// the same run.
void LiveDecoder::drain()
{
    Codecs& codecs = *m_codecs;
    while (!codecs.stopping) {
        const std::optional<MediaPacket> packet = codecs.queue.pop();
        if (!packet)
            return;
        {
            // Held just to hand the settings over, never during a decode, so a setter on the event
            // thread doesn't wait for a slow picture.
            const std::lock_guard lock(codecs.settingsMutex);
            codecs.video.setOutputSizes(codecs.pictureSizes);
            codecs.audio.setOutput(codecs.soundRate, codecs.soundChannels);
        }
        if (packet->kind == MediaPacket::Kind::Video) {
            // Slept before decoding and so added to the real decode time; 0 skips it.
            if (const int ms = codecs.minimumDecodeMs)
                QThread::msleep(ulong(ms));
            for (const VideoDecoder::Frame& frame :
                codecs.video.decode(packet->body, packet->timestamp))
                QMetaObject::invokeMethod(
                    this,
                    [this, frame] {
                        // A slot may delete this decoder while handling a picture. The guard is a
                        // local, so it can still be tested then, and the loop leaves before it
                        // emits from a dead object.
                        const QPointer<LiveDecoder> alive(this);
                        for (const QImage& picture : frame.pictures) {
                            emit pictureDecoded(picture, frame.streamSize, frame.timestamp);
                            if (!alive)
                                return;
                        }
                    },
                    Qt::QueuedConnection);
        } else if (codecs.soundEnabled) {
            // The switch is tested again before this point because packets queued before sound was
            // turned off are still waiting here.
            for (const AudioChunk& chunk : codecs.audio.decode(packet->body, packet->timestamp))
                QMetaObject::invokeMethod(
                    this, [this, chunk] { emit soundDecoded(chunk); }, Qt::QueuedConnection);
        }
    }
}
