// What a peer's stream brings into a viewer: FLV audio and video tag bodies into the
// decoders and the picture converter, after a real key frame as a stream starts, at the
// tile sizes the input asks for. FFmpeg is not built with the address sanitizer, so each
// picture its decoders give is also converted into memory followed by a guard, checked
// here. The input: stream width and height, the codec of the key frame (none, H.263,
// H.264) with whether the guarded decoder decodes at half size, two tile sizes (16 bits
// each side; 0 asks for the stream's own), then records of a byte whose low bit picks
// audio or video, a 16-bit length and the tag body.
#include "media/AudioDecoder.h"
#include "media/FlvVideoTag.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"
#include "media/VideoDecoder.h"

#include "support/EncodedPictures.h"
#include "support/GuardedPicture.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_at >= m_size; }
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int u16() { return byte() << 8 | byte(); }
    QByteArray bytes(size_t n)
    {
        n = std::min(n, m_size - std::min(m_at, m_size));
        const QByteArray taken(reinterpret_cast<const char*>(m_data + m_at), qsizetype(n));
        m_at += n;
        return taken;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Tiles go up to a large shared screen's size; 0 keeps the stream's own.
QSize tileSize(Input& input)
{
    const int width = input.u16() % 1280;
    const int height = input.u16() % 800;
    return width && height ? QSize(width, height) : QSize();
}

// The first pictures of a stream of this codec and size, encoded once.
const QList<MediaPacket>& keyFrame(VideoEncoderSettings::Codec codec, QSize size)
{
    static QHash<QString, QList<MediaPacket>> made;
    const QString key
        = QStringLiteral("%1 %2x%3").arg(int(codec)).arg(size.width()).arg(size.height());
    if (made.size() > 256)
        made.clear();
    auto found = made.find(key);
    if (found == made.end())
        found = made.insert(key, testsupport::encodedPictures(1, size, 1, 0, codec));
    return *found;
}

// The codecs whose set-up needs no header of the tags' own.
bool needsNoHeader(FlvVideoTag::Codec codec)
{
    return codec == FlvVideoTag::SorensonH263 || codec == FlvVideoTag::ScreenVideo
        || codec == FlvVideoTag::ScreenVideo2;
}

// Decodes the codecs that need no header of their own once more and converts what they
// give into guarded memory at every tile size.
class GuardedPath {
public:
    GuardedPath(QList<QSize> sizes, int lowres)
        : m_sizes(std::move(sizes))
        , m_lowres(lowres)
    {
    }

    void decode(const QByteArray& body)
    {
        const auto tag = FlvVideoTag::parse(body);
        if (!tag || !needsNoHeader(tag->codec))
            return;
        const char* name = VideoDecoder::decoderName(tag->codec);
        if (tag->isKeyFrame() && tag->codec != m_codec) {
            const int lowres = m_lowres;
            m_codec = m_decoder.open(name, {}, [lowres](AVCodecContext* c) { c->lowres = lowres; })
                ? tag->codec
                : -1;
        }
        if (tag->codec != m_codec)
            return;
        for (const AvFramePtr& frame : m_decoder.decode(tag->data, 0, 0, tag->isKeyFrame())) {
            for (const QSize& size : std::as_const(m_sizes)) {
                const QSize shown = size.isEmpty() ? QSize(frame->width, frame->height) : size;
                testsupport::GuardedPicture picture(shown);
                m_converter.convertInto(frame.get(), picture.image());
                if (picture.overrun())
                    __builtin_trap();
            }
        }
    }

private:
    QList<QSize> m_sizes;
    int m_lowres;
    PacketDecoder m_decoder;
    int m_codec = -1;
    FrameConverter m_converter;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const QSize stream(2 * (1 + input.byte() % 200), 2 * (1 + input.byte() % 150));
    const int start = input.byte();
    const QList<QSize> sizes { tileSize(input), tileSize(input) };

    VideoDecoder video;
    video.setOutputSizes(sizes);
    AudioDecoder audio(16000, 1);
    GuardedPath guarded(sizes, start >> 7);
    const auto feedVideo = [&](const QByteArray& body, quint32 timestamp) {
        video.decode(body, timestamp);
        guarded.decode(body);
    };
    if (start % 3) {
        const auto codec = start % 3 == 1 ? VideoEncoderSettings::Codec::SorensonH263
                                          : VideoEncoderSettings::Codec::H264;
        for (const MediaPacket& packet : keyFrame(codec, stream))
            feedVideo(packet.body, 0);
    }
    quint32 timestamp = 0;
    while (!input.atEnd()) {
        const bool isAudio = input.byte() & 1;
        const QByteArray body = input.bytes(size_t(input.u16()));
        timestamp += 20;
        if (isAudio)
            audio.decode(body, timestamp);
        else
            feedVideo(body, timestamp);
    }
    return 0;
}
