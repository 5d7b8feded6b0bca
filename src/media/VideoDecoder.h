#pragma once

#include "media/FlvVideoTag.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"

#include <QImage>
#include <QList>

#include <memory>
#include <vector>

// Decodes FLV video tag bodies of every codec a live stream may carry (Sorenson H.263,
// H.264 after its sequence header, screen video 1 and 2, VP6 with and without alpha)
// into pictures, each decoded picture converted once to every size it is shown at. A
// change of codec or a new sequence header starts a fresh decoder.
//
// When every output size is at most half the stream's (or a quarter), a decoder that can
// (H.263) decodes at half (or quarter) size, from the next key frame on: it reads less
// memory and skips most of the work for pixels the tiles would only average away.
class VideoDecoder {
public:
    struct Frame {
        // One per conversion size (ConversionSize of each output size), none alike.
        QList<QImage> pictures;
        QSize streamSize; // before conversion
        quint32 timestamp = 0;
    };

    // FFmpeg's decoder of the codec; none for a codec id no stream should carry.
    static const char* decoderName(FlvVideoTag::Codec codec);

    // The boxes pictures are shown in; each is converted to ConversionSize of it, never
    // beyond the stream's own size.
    void setOutputSizes(const QList<QSize>& sizes) { m_outputSizes = sizes; }
    QList<Frame> decode(const QByteArray& body, quint32 timestamp);
    // How often the open decoder halves the stream's size: 0 (full), 1 (half), 2 (quarter).
    int lowres() const { return m_lowres; }

private:
    static constexpr int maxLowres = 2;

    bool prepare(const FlvVideoTag::Parsed& tag);
    // How often the last stream size can be halved with every output size still fitting.
    int wantedLowres() const;
    QList<Frame> pictures(const std::vector<AvFramePtr>& decoded, quint32 timestamp);

    PacketDecoder m_decoder;
    // One per output size, so each keeps its scaler.
    std::vector<std::unique_ptr<FrameConverter>> m_converters;
    int m_codec = -1;
    QByteArray m_extradata;
    QList<QSize> m_outputSizes = QList<QSize>(1); // the stream's own size
    int m_lowres = 0; // of the open decoder
    QSize m_streamSize;
};
