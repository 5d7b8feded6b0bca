#pragma once

#include "media/AudioChunk.h"
#include "media/AudioFramer.h"
#include "media/MicrophoneSettings.h"
#include "media/PeakMeter.h"

#include <QList>
#include <QObject>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

// Cleans a microphone's sound for sending, with SpeexDSP: gain, echo cancellation against
// what the speakers play (the process-wide playback mix, 128 ms of echo path), noise
// suppression, optional automatic gain, and a silence gate. Sound goes in in any format
// and piece size; it comes out as 16 kHz mono 20 ms frames, one per Speex packet, each
// stamped with the capture time of its first sample. Frames the gate holds back are not
// returned.
class MicrophoneProcessor : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 16000;
    static constexpr int frameSamples = sampleRate / 50;
    static constexpr int echoTailMs = 128;

    explicit MicrophoneProcessor(
        const MicrophoneSettings& settings = {}, QObject* parent = nullptr);
    ~MicrophoneProcessor() override;

    const MicrophoneSettings& settings() const { return m_settings; }
    QList<AudioChunk> process(const AudioChunk& captured);
    // The far-end reference, 16 kHz mono. Fed by the playback mix while echo suppression
    // is on; public so that a caller with its own reference can give it.
    void addFarEnd(const AudioChunk& played);
    // 0 to 100, of the latest processed frame.
    int activityLevel() const { return m_meter.activity(); }

private:
    AudioChunk processFrame(qint16* frame, quint32 timestamp);
    bool passesGate(int activity);

    MicrophoneSettings m_settings;
    SpeexEchoState_* m_echo = nullptr;
    SpeexPreprocessState_* m_preprocess = nullptr;
    AudioFramer m_framer { sampleRate, frameSamples };
    QByteArray m_farEnd;
    PeakMeter m_meter;
    int m_silentMs = 0;
};
