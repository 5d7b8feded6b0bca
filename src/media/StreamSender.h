#pragma once

#include "media/AudioSource.h"
#include "media/LiveEncoder.h"
#include "media/VideoSource.h"

#include <QObject>
#include <QPointer>

#include <memory>

class RtmpStream;

// Sends a camera and a microphone on one publishing RtmpStream. The sources are opened
// (set) and attached separately: an opened camera gets the encoder's capture mode and
// gives the metadata its size even while only the microphone is attached, and either
// source can be attached or detached while the stream is live without publishing again.
// Encoding starts when the server reports the start of publishing; at that moment, and
// at every later start, the four-field "onMetaData" goes out, when a camera is open. Timestamps on
// the stream count from the start of publishing.
class StreamSender : public QObject {
    Q_OBJECT
public:
    StreamSender(RtmpStream* stream, const VideoEncoderSettings& video, int speexQuality,
        QObject* parent = nullptr);
    ~StreamSender() override;

    void setCamera(std::shared_ptr<VideoSource> camera);
    void setMicrophone(std::shared_ptr<AudioSource> microphone);
    // The capture size the metadata carries while no camera is open (a camera that may
    // be attached later); empty: no metadata without a camera.
    void setMetadataSize(QSize size) { m_metadataSize = size; }
    const std::shared_ptr<VideoSource>& camera() const { return m_camera; }
    const std::shared_ptr<AudioSource>& microphone() const { return m_microphone; }

    // Without an opened source these do nothing.
    void attachCamera();
    void detachCamera();
    void attachMicrophone();
    void detachMicrophone();
    bool isCameraAttached() const { return m_cameraAttached; }
    bool isMicrophoneAttached() const { return m_microphoneAttached; }

    bool isPublishing() const { return m_publishing; }

private:
    void onStatus(const QString& code);
    void startPublishing();
    void connectCamera();
    void connectMicrophone();
    void send(const MediaPacket& packet);

    QPointer<RtmpStream> m_stream;
    LiveEncoder m_encoder;
    std::shared_ptr<VideoSource> m_camera;
    std::shared_ptr<AudioSource> m_microphone;
    bool m_cameraAttached = false;
    bool m_microphoneAttached = false;
    QMetaObject::Connection m_cameraLink;
    QMetaObject::Connection m_microphoneLink;
    QSize m_metadataSize;
    bool m_publishing = false;
    quint32 m_startTime = 0;
};
