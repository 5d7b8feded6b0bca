#pragma once

#include <QByteArray>

#include <optional>

// The FLV AudioTagHeader: sound format, rate, sample size and channel type in the first
// byte, and for AAC a packet type telling the AudioSpecificConfig from raw frames.
class FlvAudioTag {
public:
    enum Format : quint8 {
        Mp3 = 2,
        Nellymoser16k = 4,
        Nellymoser8k = 5,
        Nellymoser = 6,
        Aac = 10,
        Speex = 11,
        Mp38k = 14,
    };

    struct Parsed {
        Format format = Speex;
        int sampleRate = 16000;
        int channels = 1;
        bool aacSequenceHeader = false;
        QByteArray data;
    };

    // Speex is always 16 kHz mono in FLV; the header's rate bits are 0 by convention.
    static QByteArray packSpeex(const QByteArray& packet);
    // None for an empty body or an AAC body without its packet type.
    static std::optional<Parsed> parse(const QByteArray& body);
};
