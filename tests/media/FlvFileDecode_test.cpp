/*
 * Has FFmpeg encode a two-second clip into an FLV file for each codec pair, then feeds the video
 * and audio tag bodies, in file order, to one VideoDecoder and one AudioDecoder that last for the
 * whole file. State has to carry over from tag to tag, since AAC and H.264 send their
 * configuration in a tag ahead of the media. Two further tests pass hand-written bodies to fresh
 * decoders and expect little or nothing back.
 */
#include "media/AudioDecoder.h"
#include "media/VideoDecoder.h"

#include "support/MediaFfmpegTool.h"
#include "support/MediaFlvFileReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
struct FileCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    QStringList video; // encoder arguments
    QStringList audio;
    int audioFormat; // FLV sound format the muxer writes
    int audioRate;
};

class FlvFileDecode : public ::testing::TestWithParam<FileCase> { };
} // namespace

// FFmpeg's own muxer writes the tag bodies, so the decoders are checked against an
// independent producer rather than against our own packing.
TEST_P(FlvFileDecode, EveryTagOfTheFileDecodes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.flv"));
    const QStringList arguments
        = QStringList { "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=2", "-f",
              "lavfi", "-i", "sine=frequency=440:duration=2" }
        + GetParam().video + GetParam().audio;
    ASSERT_FALSE(MediaFfmpegTool::make(arguments, path).isEmpty());
    const QList<MediaFlvFileReader::Tag> tags = MediaFlvFileReader::read(path);
    ASSERT_FALSE(tags.isEmpty());

    VideoDecoder video;
    // Every source, even 8000 Hz mono, must come out as 48000 Hz stereo; that is why dividing the
    // frame total by 48000 gives seconds.
    AudioDecoder audio(48000, 2);
    int pictures = 0;
    int audioTags = 0;
    qint64 frames = 0;
    for (const MediaFlvFileReader::Tag& tag : tags) {
        // FLV numbers video tags 9 and audio tags 8; tags of other types, such as the script data
        // with the metadata, are passed over.
        if (tag.type == 9) {
            for (const VideoDecoder::Frame& frame : video.decode(tag.body, tag.timestamp)) {
                EXPECT_EQ(frame.pictures.first().size(), QSize(320, 240));
                ++pictures;
            }
        } else if (tag.type == 8) {
            // The sound format is the high four bits of the first byte: 0xAF gives 10, AAC.
            // Without the cast a signed char would shift as a negative number.
            EXPECT_EQ(quint8(tag.body[0]) >> 4, GetParam().audioFormat);
            ++audioTags;
            for (const AudioChunk& chunk : audio.decode(tag.body, tag.timestamp)) {
                EXPECT_EQ(chunk.sampleRate, 48000);
                EXPECT_EQ(chunk.channels, 2);
                frames += chunk.frames();
            }
        }
    }
    EXPECT_GE(pictures, 29); // 30 frames; a decoder may hold back the last one
    ASSERT_GT(audioTags, 0);
    // Two seconds of sound, give or take the codecs' padding, at the output rate.
    EXPECT_NEAR(double(frames) / 48000, 2.0, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FlvFileDecode,
    ::testing::Values(FileCase { "H263_Nellymoser8k", { "-c:v", "flv" },
                          { "-c:a", "nellymoser", "-ar", "8000" }, 5, 8000 },
        FileCase { "H263_Nellymoser22k", { "-c:v", "flv" },
            { "-c:a", "nellymoser", "-ar", "22050" }, 6, 22050 },
        FileCase {
            "H263_Speex", { "-c:v", "flv" }, { "-c:a", "libspeex", "-ar", "16000" }, 11, 16000 },
        FileCase { "H264_Aac", { "-c:v", "libx264", "-pix_fmt", "yuv420p" },
            { "-c:a", "aac", "-ar", "44100" }, 10, 44100 },
        FileCase { "ScreenVideo_Mp3", { "-c:v", "flashsv" },
            { "-c:a", "libmp3lame", "-ar", "44100" }, 2, 44100 },
        FileCase { "ScreenVideo2_Mp3", { "-c:v", "flashsv2" },
            { "-c:a", "libmp3lame", "-ar", "22050" }, 2, 22050 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioDecoder, AacBeforeItsConfigAndGarbageGiveNothing)
{
    AudioDecoder decoder;
    // 0xAF 0x01 announces raw AAC, but no sequence header came before it. The explicit length
    // keeps the trailing zero byte in the array.
    EXPECT_TRUE(decoder.decode(QByteArray("\xAF\x01\x21\x00", 4), 0).isEmpty());
    EXPECT_TRUE(decoder.decode(QByteArray("\xB2\xff\xff\xff\xff", 5), 0).size() <= 1);
    EXPECT_TRUE(decoder.decode({}, 0).isEmpty());
    EXPECT_TRUE(decoder.decode(QByteArray("\xF0zz"), 0).isEmpty()); // unknown format
}

TEST(VideoDecoder, AvcWithoutSequenceHeaderAndGarbageGiveNothing)
{
    VideoDecoder decoder;
    // A key frame (1) of AVC (7), packet type 1, composition time 0, then a four-byte length of 5
    // and five bytes of an IDR slice: well formed, but undecodable without parameter sets.
    EXPECT_TRUE(
        decoder
            .decode(QByteArray("\x17\x01\x00\x00\x00\x00\x00\x00\x05\x65\x88\x84\x00\x10", 14), 0)
            .isEmpty());
    EXPECT_TRUE(decoder.decode(QByteArray(200, '\x12'), 0).isEmpty());
    EXPECT_TRUE(decoder.decode(QByteArray("\x5F\x00"), 0).isEmpty()); // info frame
    EXPECT_TRUE(decoder.decode(QByteArray("\x1Fzz"), 0).isEmpty()); // unknown codec
}
