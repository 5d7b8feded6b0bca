#pragma once

#include "media/ProgressiveDemuxer.h"
#include "media/SoundOutput.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <memory>

// Progressive playback of an mp4, flv or mp3 file over http or https: the file plays
// while it loads, pictures come out through pictureReady and sound through the reader's
// own sound output. Reports the file's metadata, the playback time, and the bytes loaded
// out of the file's total. Any other scheme is refused before anything is opened.
class ProgressiveReader : public QObject {
    Q_OBJECT
public:
    explicit ProgressiveReader(QObject* parent = nullptr);
    ~ProgressiveReader() override;

    static bool isAllowed(const QUrl& url);

    // Data that must have arrived before playback starts, and before it goes on after
    // the data ran dry; for the files opened from then on.
    void setBufferTime(double seconds);
    // How long the download may stall before the file fails; for the files opened from
    // then on.
    void setReadTimeout(std::chrono::milliseconds timeout) { m_settings.readTimeout = timeout; }

    // Starts playing from the start; a refused or unreachable address ends in
    // streamNotFound.
    void play(const QUrl& url);
    void pause();
    // False when no file is open.
    bool resume();
    void seek(double seconds);
    void close();

    bool isOpen() const { return bool(m_demuxer); }
    bool isPaused() const;
    double time() const;
    double duration() const;
    qint64 bytesLoaded() const;
    qint64 bytesTotal() const;
    double volume() const { return m_sound->volume(); }
    void setVolume(double volume) { m_sound->setVolume(volume); }
    const SoundOutput& soundOutput() const { return *m_sound; }

signals:
    void started();
    void metadataReceived(const QVariantMap& metadata);
    void pictureReady(const QImage& picture);
    // Played to the end of the file; the file stays open.
    void finished();
    void streamNotFound();
    // The download broke off or stalled past the read time-out: playback stands where
    // the data ran out, and the file is not finished.
    void failed(const QString& text);

private:
    std::unique_ptr<SoundOutput> m_sound;
    std::unique_ptr<ProgressiveDemuxer> m_demuxer;
    ProgressiveDemuxer::Settings m_settings;
    quint64 m_generation = 0; // which demuxer's events are still wanted
};
