#pragma once

#include "media/AudioSource.h"
#include "media/MicrophoneSettings.h"
#include "media/VideoEncoderSettings.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class RtmpConnection;
class RtmpStream;
class StreamSender;
class VideoSource;

// Sends the local participant's camera and microphone as one live RTMP stream while the
// participant has the floor. It shows nothing; being shown the first time starts it, and
// being taken off the display (or deleted) ends it for good. A closed or failed
// connection, a connect time-out and an error status on publishing are all retried a
// second later, without limit. Which devices are attached follows the construction
// records at first and `communion` from then on, reconnections included; a device is
// captured only while it is attached.
class Publisher : public QWidget {
    Q_OBJECT
public:
    static constexpr int connectTimeoutMs = 10000;
    static constexpr int reconnectDelayMs = 1000;

    enum class State { Created, Connecting, Publishing, Waiting, Ended };

    // server: not used, the push address comes from the stream profile.
    Publisher(const QString& server, const QString& streamId, const QJsonObject& user_vcodec,
        const QJsonObject& user_acodec, QWidget* parent = nullptr);
    ~Publisher() override;

    const QString& rtmp() const { return m_rtmp; }
    const QString& streamname() const { return m_streamname; }
    const QJsonObject& user_vcodec() const { return m_vcodec; }
    const QJsonObject& user_acodec() const { return m_acodec; }
    // _width and _height: no preview is shown, so they only size the widget.
    void setBoxSize(int width, int height) { resize(width, height); }
    // Set by the shell; the publisher never calls it.
    std::function<void(const QJsonObject&)> callback;

    // "opencamera", "closecamera", "openmic", "closemic"; anything else does nothing.
    void communion(const QString& command = QString());
    // The microphone of the index (-1: the default), none when there is no such device or
    // its use is not permitted. With applySettings, its sound is processed for
    // publishing (echo suppression, noise suppression, gain).
    std::shared_ptr<AudioSource> getEnhancedMic(int index = -1, bool applySettings = false);

    State state() const { return m_state; }
    bool wantsCamera() const { return m_wantCamera; }
    bool wantsMicrophone() const { return m_wantMicrophone; }
    bool isCameraCapturing() const;
    bool isMicrophoneCapturing() const;
    // The microphone settings the publishing microphone gets.
    static MicrophoneSettings publishingMicrophone();

private:
    void js_call_publish();
    void js_call_stop_publish();
    void onConnectionStatus(const QString& code);
    void publish();
    void retry();
    void end();
    void attachCamera();
    void attachMicrophone();
    int cameraIndex() const;
    bool cameraUsable() const;
    VideoEncoderSettings videoSettings() const;

    QString m_rtmp;
    QString m_streamname;
    QJsonObject m_vcodec;
    QJsonObject m_acodec;
    bool m_wantCamera;
    bool m_wantMicrophone;
    State m_state = State::Created;
    RtmpConnection* m_connection = nullptr;
    QPointer<RtmpStream> m_stream;
    std::unique_ptr<StreamSender> m_sender;
    QTimer m_reconnect;
};
