#pragma once

#include "media/AudioChunk.h"
#include "media/AvPointers.h"

// Sound between the codecs and the devices: decoded frames of any sample format, or
// 16-bit PCM, into 16-bit PCM at the rate and channel count asked for (0 keeps the
// input's). The resampler is rebuilt when the input changes shape.
class AudioResampler {
public:
    explicit AudioResampler(int outputRate = 0, int outputChannels = 0);

    void setOutput(int rate, int channels);
    AudioChunk convert(const AVFrame* frame, quint32 timestamp);
    AudioChunk convert(const AudioChunk& chunk);

private:
    AudioChunk run(const uint8_t* const* planes, int frames, AVSampleFormat format, int rate,
        const AVChannelLayout& layout, quint32 timestamp);

    int m_outputRate;
    int m_outputChannels;
    SwrContextPtr m_context;
    AVSampleFormat m_inFormat = AV_SAMPLE_FMT_NONE;
    int m_inRate = 0;
    int m_inChannels = 0;
    int m_outRate = 0;
    int m_outChannels = 0;
};
