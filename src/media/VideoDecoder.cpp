#include "VideoDecoder.h"

#include "media/ConversionSize.h"

#include <algorithm>

namespace {
bool isVp6(FlvVideoTag::Codec codec)
{
    return codec == FlvVideoTag::Vp6 || codec == FlvVideoTag::Vp6Alpha;
}
} // namespace

const char* VideoDecoder::decoderName(FlvVideoTag::Codec codec)
{
    switch (codec) {
    case FlvVideoTag::SorensonH263:
        return "flv";
    case FlvVideoTag::ScreenVideo:
        return "flashsv";
    case FlvVideoTag::ScreenVideo2:
        return "flashsv2";
    case FlvVideoTag::Vp6:
        return "vp6f";
    case FlvVideoTag::Vp6Alpha:
        return "vp6a";
    case FlvVideoTag::Avc:
        return "h264";
    }
    return nullptr;
}

// Makes the open decoder fit the tag, for codecs without a sequence header. It is reused while the
// codec, the reduction and, for VP6, the crop byte stay the same; a change in one of them reopens
// it.
bool VideoDecoder::prepare(const FlvVideoTag::Parsed& tag)
{
    // VP6 carries its crop adjustment in each tag; the decoder reads it as extradata.
    const QByteArray extradata = isVp6(tag.codec) ? tag.data.left(1) : m_extradata;
    const char* name = decoderName(tag.codec);
    // A decoder changes its picture size only where no picture refers to the ones before.
    // The codec is looked up there alone: the lookup walks every codec there is.
    const AVCodec* codec = name && tag.isKeyFrame() ? avcodec_find_decoder_by_name(name) : nullptr;
    const int lowres = codec ? std::min(wantedLowres(), int(codec->max_lowres)) : m_lowres;
    if (m_decoder.isOpen() && m_codec == tag.codec && lowres == m_lowres
        && (!isVp6(tag.codec) || extradata == m_extradata))
        return true;
    m_codec = tag.codec;
    m_extradata = extradata;
    const bool opened = name
        && m_decoder.open(
            name, m_extradata, [lowres](AVCodecContext* context) { context->lowres = lowres; });
    // The codec may have lowered it to what it supports.
    m_lowres = opened ? m_decoder.context()->lowres : 0;
    return opened;
}

// The pictures are converted to ConversionSize of each box, so the decoder may halve the
// stream as often as every one of those sizes still fits in what it leaves.
int VideoDecoder::wantedLowres() const
{
    if (m_streamSize.isEmpty())
        return 0;
    int lowres = maxLowres;
    for (const QSize& box : m_outputSizes) {
        const QSize size = ConversionSize::forBox(m_streamSize, box);
        while (lowres > 0
            && ((size.width() << lowres) > m_streamSize.width()
                || (size.height() << lowres) > m_streamSize.height()))
            --lowres;
    }
    return lowres;
}

QList<VideoDecoder::Frame> VideoDecoder::decode(const QByteArray& body, quint32 timestamp)
{
    const auto tag = FlvVideoTag::parse(body);
    if (!tag || tag->frameType == FlvVideoTag::InfoFrame)
        return {};
    QByteArray data = tag->data;
    if (tag->codec == FlvVideoTag::Avc) {
        if (tag->avcPacketType == FlvVideoTag::SequenceHeader) {
            m_extradata = data;
            m_codec = FlvVideoTag::Avc;
            // This decoder is opened without a reduction, and pictures() reads m_lowres to know
            // where the stream's size is found.
            m_lowres = 0;
            m_decoder.open("h264", m_extradata);
            return {};
        }
        if (!m_decoder.isOpen() || m_codec != tag->codec)
            return {};
        if (tag->avcPacketType == FlvVideoTag::EndOfSequence) {
            // The pictures held back for reordering, then ready for what follows.
            QList<Frame> last = pictures(m_decoder.decode(nullptr), timestamp);
            // A drained FFmpeg decoder takes no more input until it is flushed.
            m_decoder.flush();
            return last;
        }
        if (tag->avcPacketType != FlvVideoTag::Nalu)
            return {};
    } else {
        if (!prepare(*tag))
            return {};
        // The crop byte went to the decoder as extradata; left here it would be read as picture
        // data.
        if (isVp6(tag->codec))
            data.remove(0, 1);
    }
    return pictures(m_decoder.decode(data, qint64(timestamp) + tag->compositionTime, timestamp,
                        tag->isKeyFrame()),
        timestamp);
}

QList<VideoDecoder::Frame> VideoDecoder::pictures(
    const std::vector<AvFramePtr>& decoded, quint32 timestamp)
{
    QList<Frame> frames;
    for (const AvFramePtr& frame : decoded) {
        // At reduced size the context keeps the stream's own size as its coded size.
        const QSize streamSize = m_lowres
            ? QSize(m_decoder.context()->coded_width, m_decoder.context()->coded_height)
            : QSize(frame->width, frame->height);
        m_streamSize = streamSize;
        QList<QSize> sizes;
        for (const QSize& size : std::as_const(m_outputSizes)) {
            const QSize wanted = ConversionSize::forBox(streamSize, size);
            if (!sizes.contains(wanted))
                sizes.append(wanted);
        }
        while (m_converters.size() < size_t(sizes.size()))
            m_converters.push_back(std::make_unique<FrameConverter>());
        Frame out { {}, streamSize, 0 };
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QImage picture = m_converters[size_t(i)]->toImage(frame.get(), sizes[i]);
            if (!picture.isNull())
                out.pictures.append(picture);
        }
        const qint64 pts = frame->best_effort_timestamp;
        out.timestamp = pts == AV_NOPTS_VALUE ? timestamp : quint32(pts);
        if (!out.pictures.isEmpty())
            frames.append(out);
    }
    return frames;
}
