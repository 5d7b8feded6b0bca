#pragma once

#include <QByteArray>

#include <optional>

// The FLV VideoTagHeader: frame type and codec id in the first byte, and for AVC the
// packet type and a 24-bit signed composition time before the codec data.
class FlvVideoTag {
public:
    enum Codec : quint8 {
        SorensonH263 = 2,
        ScreenVideo = 3,
        Vp6 = 4,
        Vp6Alpha = 5,
        ScreenVideo2 = 6,
        Avc = 7,
    };
    enum AvcPacketType : quint8 { SequenceHeader = 0, Nalu = 1, EndOfSequence = 2 };
    enum FrameType : quint8 {
        KeyFrame = 1,
        InterFrame = 2,
        DisposableInterFrame = 3,
        InfoFrame = 5
    };

    struct Parsed {
        Codec codec = SorensonH263;
        FrameType frameType = KeyFrame;
        AvcPacketType avcPacketType = Nalu;
        qint32 compositionTime = 0;
        QByteArray data;

        bool isKeyFrame() const { return frameType == KeyFrame; }
    };

    static QByteArray pack(Codec codec, bool keyFrame, const QByteArray& data);
    static QByteArray packAvc(
        AvcPacketType type, bool keyFrame, qint32 compositionTime, const QByteArray& data);
    // None for an empty body, or an AVC body too short for its header.
    static std::optional<Parsed> parse(const QByteArray& body);
};
