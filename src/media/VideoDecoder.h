#pragma once

#include "media/FlvVideoTag.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"

#include <QImage>
#include <QList>

// Decodes FLV video tag bodies of every codec a live stream may carry (Sorenson H.263,
// H.264 after its sequence header, screen video 1 and 2, VP6 with and without alpha)
// into pictures, converted once to the size they are shown at. A change of codec or a new sequence
// header starts a fresh decoder.
class VideoDecoder {
public:
    struct Frame {
        QImage picture;
        QSize streamSize; // before conversion
        quint32 timestamp = 0;
    };

    // Pictures are converted straight to this size; empty keeps the stream's own.
    void setOutputSize(QSize size) { m_outputSize = size; }
    QList<Frame> decode(const QByteArray& body, quint32 timestamp);

private:
    bool prepare(const FlvVideoTag::Parsed& tag);
    QList<Frame> pictures(const std::vector<AvFramePtr>& decoded, quint32 timestamp);

    PacketDecoder m_decoder;
    FrameConverter m_converter;
    int m_codec = -1;
    QByteArray m_extradata;
    QSize m_outputSize;
};
