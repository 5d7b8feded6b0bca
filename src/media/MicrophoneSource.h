#pragma once

#include "media/AudioResampler.h"
#include "media/AudioSource.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QTimer>

#include <memory>

// A device microphone through Qt Multimedia. It is asked for 16 kHz mono; a device that
// cannot give that is opened in its own format and converted.
class MicrophoneSource : public AudioSource {
    Q_OBJECT
public:
    explicit MicrophoneSource(const QAudioDevice& device, QObject* parent = nullptr);
    ~MicrophoneSource() override;

private:
    void readAvailable();

    std::unique_ptr<QAudioSource> m_input;
    QIODevice* m_stream = nullptr;
    QTimer m_poll;
    AudioResampler m_resampler { sampleRate, 1 };
};
