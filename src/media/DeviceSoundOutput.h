#pragma once

#include "media/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>

#include <memory>

// The speaker through QAudioSink, fed in push mode as it has room, with a short device
// buffer so a live stream is heard soon after it arrives.
class DeviceSoundOutput : public SoundOutput {
    Q_OBJECT
public:
    explicit DeviceSoundOutput(const QAudioDevice& device, QObject* parent = nullptr);
    ~DeviceSoundOutput() override;

    bool hasDevice() const override { return true; }

protected:
    void pump() override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_stream = nullptr;
};
