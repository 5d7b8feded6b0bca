#pragma once

#include "PlayerCaption.h"

#include "model/Record.h"

#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class RtmpConnection;
class RtmpStream;
class StreamReceiver;
class VideoSource;

// Shows one live stream in a box: a participant's camera and microphone, or a shared
// screen. Shown the first time, it connects to the streaming server, plays the stream
// live with no buffer and keeps trying to play it; the local participant's own stream
// is shown from the local camera with no connection at all. Taken off the display (or
// deleted) it ends for good; hiding it is not an end.
//
// The configuration record is the caller's own object: construction rewrites its `rtmp`
// and `streamname` to the pull address and keeps the stream id it was made from in
// `streamid`, from which copies of the record resolve again.
class Player : public QWidget {
    Q_OBJECT
public:
    enum class Source { Participant, SharedScreen };
    enum class State { Created, LocalPreview, Connecting, Playing, Waiting, Ended };

    static constexpr int connectTimeoutMs = 10000;
    static constexpr int firstReconnectDelayMs = 100;
    static constexpr int longestReconnectDelayMs = 5000;
    static constexpr int replayDelayMs = 1000;
    static constexpr int resizeDelayMs = 100;
    static constexpr int captionMargin = 5;
    static constexpr int iconMargin = 3;

    Player(RecordPtr config, const QJsonObject& user_vcodec, const QJsonObject& user_acodec,
        Source source = Source::Participant, QWidget* parent = nullptr);
    ~Player() override;

    const RecordPtr& config() const { return m_config; }
    const QJsonObject& user_vcodec() const { return m_vcodec; }
    const QJsonObject& user_acodec() const { return m_acodec; }
    // _width and _height: the box the display is built in.
    void setBoxSize(int width, int height);
    QSize boxSize() const { return m_box; }
    // Called on a tap when `toolbar` is true, with the record, `action` "fullscreenvideo".
    std::function<void(const RecordPtr&)> callback;
    // Takes the parent's size at once; a resize of the parent is followed resizeDelayMs later.
    void redraw();

    // 0 to 100; applies to the running stream and to every later connection.
    int volume() const { return m_volume; }
    void setVolume(int percent);

    State state() const { return m_state; }
    // The picture shown now (null before the first); a stream's is at the box size, or
    // smaller where the stream carries less, and is scaled up when painted.
    const QImage& picture() const { return m_picture; }
    PlayerCaption* title() const { return m_title; }
    QLabel* fullscreenimage() const { return m_fullscreenImage; }
    int reconnectDelay() const { return m_reconnectDelayMs; }
    StreamReceiver* receiver() const { return m_receiver.get(); }

signals:
    // The decoded picture's size, at the first picture of a stream and at every change.
    void streamSizeChanged(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void start();
    void js_call_publish();
    void js_call_stop_publish();
    void onConnectionStatus(const QString& code);
    void play();
    void onStreamStatus(const QString& code);
    void onPictureSizeChanged();
    void reconnectLater();
    void buildDisplay();
    void showPicture(const QImage& picture);
    void end();

    RecordPtr m_config;
    QJsonObject m_vcodec;
    QJsonObject m_acodec;
    Source m_source;
    QSize m_box { 100, 100 };
    int m_volume;
    State m_state = State::Created;
    RtmpConnection* m_connection = nullptr;
    QPointer<RtmpStream> m_stream;
    std::unique_ptr<StreamReceiver> m_receiver;
    std::shared_ptr<VideoSource> m_camera;
    bool m_firstPictureSize = true;
    bool m_mediaArrived = false;
    int m_reconnectDelayMs = firstReconnectDelayMs;
    QImage m_picture;
    PlayerCaption* m_title = nullptr;
    QLabel* m_fullscreenImage = nullptr;
    QTimer m_reconnect;
    QTimer m_replay;
    QTimer m_resize;
};
