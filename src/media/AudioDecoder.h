#pragma once

#include "media/AudioChunk.h"
#include "media/AudioResampler.h"
#include "media/FlvAudioTag.h"
#include "media/PacketDecoder.h"

#include <QList>

// Decodes FLV audio tag bodies (Speex, Nellymoser, MP3, AAC after its
// AudioSpecificConfig) into 16-bit PCM at the rate and channel count of the sound output
// (0 keeps the stream's own).
class AudioDecoder {
public:
    explicit AudioDecoder(int outputRate = 0, int outputChannels = 0);

    void setOutput(int rate, int channels) { m_resampler.setOutput(rate, channels); }
    QList<AudioChunk> decode(const QByteArray& body, quint32 timestamp);

private:
    bool prepare(const FlvAudioTag::Parsed& tag);

    PacketDecoder m_decoder;
    AudioResampler m_resampler;
    int m_format = -1;
    int m_rate = 0;
    int m_channels = 0;
    QByteArray m_aacConfig;
};
