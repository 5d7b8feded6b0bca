#pragma once

#include "media/PlaybackStream.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

// Plays one video file from an address progressively and reports the progress of
// playing and loading as events, each in steps of 1/1000, so a frame in which neither
// moves by a whole step says nothing. Pictures come out through picture() for whoever
// shows them at videoWidth × videoHeight.
class FLVPlayer : public QObject {
    Q_OBJECT
public:
    using StreamFactory = std::function<std::unique_ptr<PlaybackStream>()>;

    static constexpr const char* PLAYHEAD_PROGRESS = "FLVPlayer.PLAYHEAD_PROGRESS";
    static constexpr const char* LOAD_PROGRESS = "FLVPlayer.LOAD_PROGRESS";
    // Declared for those who name it; never dispatched.
    static constexpr const char* BUFFER_PROGRESS = "FLVPlayer.BUFFER_PROGRESS";
    static constexpr const char* NS_PLAY_START = PlaybackStream::playStart;
    static constexpr const char* NS_PLAY_STOP = PlaybackStream::playStop;

    explicit FLVPlayer(
        int width = 720, int height = 480, double bufferTime = 3, QObject* parent = nullptr);
    // Streams come from the factory: the progressive reader unless a test gives another.
    FLVPlayer(
        StreamFactory factory, int width, int height, double bufferTime, QObject* parent = nullptr);
    ~FLVPlayer() override;

    // The server path is not used by the system: only progressive playback is built.
    void play(const QString& address);
    void pause();
    void resume();
    void seek(double seconds);
    void unload();

    double volume() const { return m_volume; }
    void setVolume(double volume);
    double playheadProgress() const { return m_playheadProgress; }
    double loadProgress() const { return m_loadProgress; }
    int videoWidth() const { return m_videoSize.width(); }
    int videoHeight() const { return m_videoSize.height(); }
    void setVideoWidth(int width) { m_videoSize.setWidth(width); }
    void setVideoHeight(int height) { m_videoSize.setHeight(height); }

    // The open stream (`_ns`), or null; its time() is the playhead in seconds.
    PlaybackStream* stream() const { return m_ns.get(); }
    // The file's metadata (`_videoData`) as the stream delivered it; empty until then.
    const QVariantMap& videoData() const { return m_videoData; }
    bool hasVideoData() const { return m_hasVideoData; }
    double duration() const;
    const QImage& picture() const { return m_picture; }

    // One frame's progress check; the frame clock runs it while the check is on.
    void checkProgress();
    bool isChecking() const { return m_frame.isActive(); }

signals:
    // "start", "onMetaData", LOAD_PROGRESS, PLAYHEAD_PROGRESS, "complete", "change".
    void dispatched(const QString& type);
    // "Stream Not Found", or a copy of the stream's input/output error.
    void error(const QString& text);
    void pictureChanged();

private:
    void openStream();
    void onStatus(const QString& code);

    StreamFactory m_factory;
    std::unique_ptr<PlaybackStream> m_ns;
    QVariantMap m_videoData;
    bool m_hasVideoData = false;
    double m_playheadProgress = 0;
    double m_loadProgress = 0;
    double m_bufferTime;
    QString m_address;
    double m_volume = 1;
    QSize m_videoSize;
    QImage m_picture;
    QTimer m_frame;
};
