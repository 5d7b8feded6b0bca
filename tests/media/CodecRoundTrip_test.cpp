/*
 * Sends synthetic pictures and tones through the encoders and back through the decoders, and
 * checks what survives: size, timestamps, key frame spacing, bitrate and loudness. Each synthetic
 * picture carries its own timestamp as a readable clock, so a decoded picture can be matched to
 * the time reported with it. The first tests call the codecs directly; the LiveCodecs tests use
 * the threaded wrappers, whose results arrive while the event loop runs. Picture times advance by
 * 66 ms, about 15 per second.
 */
#include "media/AudioDecoder.h"
#include "media/FlvVideoTag.h"
#include "media/FrameClock.h"
#include "media/LiveDecoder.h"
#include "media/LiveEncoder.h"
#include "media/SpeexEncoder.h"
#include "media/SyntheticCamera.h"
#include "media/VideoDecoder.h"
#include "media/VideoEncoder.h"

#include "support/Wait.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {
struct VideoCase {
    const char* name;
    VideoEncoderSettings::Codec codec;
    QSize size;
};

// Runs the same round trip once for each codec and size listed in the instantiation below.
class VideoRoundTrip : public ::testing::TestWithParam<VideoCase> { };

// Makes a 440 Hz sine as 16-bit mono samples at 16 kHz, two bytes to a frame. The phase starts at
// zero in every chunk, so consecutive chunks do not join smoothly; the tests using it look at
// energy and counts, not at the waveform.
AudioChunk tone(int frames, quint32 timestamp)
{
    AudioChunk chunk;
    chunk.timestamp = timestamp;
    chunk.pcm.resize(frames * 2);
    auto* s = reinterpret_cast<qint16*>(chunk.pcm.data());
    for (int i = 0; i < frames; ++i)
        s[i] = qint16(12000 * std::sin(2 * std::numbers::pi * 440 * i / 16000.0));
    return chunk;
}
} // namespace

TEST_P(VideoRoundTrip, DecodedPicturesKeepSizeAndFrameClock)
{
    VideoEncoderSettings settings;
    settings.codec = GetParam().codec;
    settings.size = GetParam().size;
    settings.keyFrameInterval = 10;
    VideoEncoder encoder(settings);
    ASSERT_TRUE(encoder.isOpen());
    SyntheticCamera camera;
    camera.setMode(GetParam().size, 15);
    VideoDecoder decoder;

    QList<MediaPacket> packets;
    const quint32 start = 1000000;
    for (int i = 0; i < 30; ++i)
        packets += encoder.encode(camera.draw(start + i * 66), start + i * 66);
    // At least, not exactly, 30: H.264 puts a sequence header packet in front of the pictures,
    // which is why packets[0] is examined separately below.
    ASSERT_GE(packets.size(), 30);

    const bool h264 = settings.codec == VideoEncoderSettings::Codec::H264;
    const auto first = FlvVideoTag::parse(packets[0].body);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->codec, h264 ? FlvVideoTag::Avc : FlvVideoTag::SorensonH263);
    if (h264) {
        EXPECT_EQ(first->avcPacketType, FlvVideoTag::SequenceHeader);
        // The sequence header holds the AVC decoder configuration: byte 0 is its version, byte 1
        // the profile and byte 3 the level times ten.
        EXPECT_EQ(quint8(first->data[1]), 66); // Baseline
        EXPECT_EQ(quint8(first->data[3]), 31); // level 3.1
    }
    int keyFrames = 0;
    int decoded = 0;
    for (const MediaPacket& packet : packets) {
        const auto tag = FlvVideoTag::parse(packet.body);
        // The sequence header holds no picture, so it must not count as a key frame even if its
        // tag is marked as one.
        if (tag->avcPacketType != FlvVideoTag::SequenceHeader && tag->isKeyFrame())
            ++keyFrames;
        EXPECT_EQ(tag->compositionTime, 0); // no B-frames
        for (const VideoDecoder::Frame& frame : decoder.decode(packet.body, packet.timestamp)) {
            EXPECT_EQ(frame.pictures.first().size(), GetParam().size);
            // Compares the clock drawn in the picture with the timestamp the decoder reports,
            // which would expose pictures paired with the wrong packet. The clock has to stay
            // readable after lossy coding.
            EXPECT_EQ(FrameClock::read(frame.pictures.first()), frame.timestamp);
            ++decoded;
        }
    }
    EXPECT_EQ(decoded, 30);
    // With an interval of 10, pictures 0, 10 and 20 are the key frames among the 30.
    EXPECT_EQ(keyFrames, 3); // every tenth frame
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoRoundTrip,
    ::testing::Values(
        VideoCase { "H263_640x480", VideoEncoderSettings::Codec::SorensonH263, { 640, 480 } },
        VideoCase { "H263_320x240", VideoEncoderSettings::Codec::SorensonH263, { 320, 240 } },
        VideoCase { "H264_640x480", VideoEncoderSettings::Codec::H264, { 640, 480 } },
        VideoCase { "H264_320x240", VideoEncoderSettings::Codec::H264, { 320, 240 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoEncoder, BitrateLimitKeepsTheStreamNearIt)
{
    VideoEncoderSettings settings;
    settings.bitrate = 16000; // bytes per second
    SyntheticCamera camera;
    for (const auto codec :
        { VideoEncoderSettings::Codec::SorensonH263, VideoEncoderSettings::Codec::H264 }) {
        settings.codec = codec;
        VideoEncoder encoder(settings);
        qsizetype bytes = 0;
        for (int i = 0; i < 45; ++i) // three seconds at 15 fps
            for (const MediaPacket& p : encoder.encode(camera.draw(i * 66), i * 66))
                bytes += p.body.size();
        // Three seconds at 16000 bytes each is 48000 bytes; the test allows twice that, 96000,
        // since rate control is only approximate over so short a stream.
        EXPECT_LT(bytes, 3 * 16000 * 2) << int(codec);
    }
}

TEST(SpeexRoundTrip, ToneComesBackAt16kHzMono)
{
    SpeexEncoder encoder(6);
    ASSERT_TRUE(encoder.isOpen());
    QList<MediaPacket> packets;
    // Pieces of uneven size (whole milliseconds): the encoder cuts its own 20 ms frames.
    quint32 at = 5000;
    int total = 0;
    // The pieces add up to 4208 frames. The first one, 96 frames, is too short for a packet of
    // 320, so the encoder has to carry samples over from call to call.
    for (const int frames : { 96, 704, 320, 1008, 80, 992, 1008 }) {
        packets += encoder.encode(tone(frames, at));
        at += frames / 16;
        total += frames;
    }
    // The integer division gives 13 packets, or 4160 frames; the last 48 frames do not fill a
    // packet and are not expected.
    ASSERT_EQ(packets.size(), total / 320);
    for (int i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(quint8(packets[i].body[0]), 0xB2);
        // A packet's time follows its position in the sound, not the chunk that completed it:
        // packet 0 is completed by the chunk starting at 5006 but is stamped 5000.
        EXPECT_EQ(packets[i].timestamp, 5000u + quint32(i) * 20);
    }
    AudioDecoder decoder;
    int frames = 0;
    double energy = 0;
    for (const MediaPacket& p : packets)
        for (const AudioChunk& chunk : decoder.decode(p.body, p.timestamp)) {
            EXPECT_EQ(chunk.sampleRate, 16000);
            EXPECT_EQ(chunk.channels, 1);
            std::vector<qint16> samples(size_t(chunk.frames()));
            // Copied into a vector because the byte array makes no promise of alignment for 16-bit
            // access.
            memcpy(samples.data(), chunk.pcm.constData(), samples.size() * 2);
            for (const qint16 sample : samples)
                energy += double(sample) * sample;
            frames += chunk.frames();
        }
    EXPECT_EQ(frames, packets.size() * 320);
    const double rms = std::sqrt(energy / frames);
    // A sine of amplitude 12000 has an RMS of about 8485; half of that, about 4243, is required,
    // which leaves room for coding loss.
    EXPECT_GT(rms, 12000 / std::sqrt(2.0) * 0.5); // the tone, not silence or noise
}

TEST(SpeexEncoder, OtherRatesAreResampledFirst)
{
    SpeexEncoder encoder(6);
    AudioChunk stereo;
    stereo.sampleRate = 48000;
    stereo.channels = 2;
    // 19200 zero bytes are 4800 stereo frames of four bytes. At 16 kHz they become 1600 frames, or
    // five packets of 320; four are accepted too, as a resampler may hold back its last samples.
    // Without resampling the 4800 frames would make 15 packets.
    stereo.pcm = QByteArray(48000 * 4 / 10, '\0'); // 100 ms
    const QList<MediaPacket> packets = encoder.encode(stereo);
    EXPECT_GE(packets.size(), 4);
    EXPECT_LE(packets.size(), 5);
}

TEST(LiveCodecs, PicturesAndSoundCrossTheWorkerThreads)
{
    VideoEncoderSettings settings;
    settings.size = { 320, 240 };
    LiveEncoder encoder(settings, 6);
    LiveDecoder decoder;
    decoder.setSoundFormat(48000, 2);
    // The encoder's output feeds the decoder directly, so one call to encodeVideo or encodeAudio
    // sets off the whole chain.
    QObject::connect(&encoder, &LiveEncoder::packetReady, &decoder, &LiveDecoder::decode);
    QList<QPair<QImage, quint32>> pictures;
    QList<AudioChunk> sound;
    QObject::connect(
        &decoder, &LiveDecoder::pictureDecoded, [&](const QImage& p, QSize, quint32 ts) {
            pictures.append({ p, ts });
        });
    QObject::connect(
        &decoder, &LiveDecoder::soundDecoded, [&](const AudioChunk& c) { sound.append(c); });

    SyntheticCamera camera;
    camera.setMode({ 320, 240 }, 15);
    for (int i = 0; i < 5; ++i) {
        encoder.encodeVideo(camera.draw(100 + i * 66), 100 + i * 66);
        encoder.encodeAudio(tone(1600, 100 + i * 100));
        // Waiting for each picture before sending the next keeps the queues short, so no picture
        // is dropped and the count rises by exactly one per round.
        ASSERT_TRUE(testsupport::waitUntil([&] { return pictures.size() == i + 1; }));
    }
    // Five tones of 100 ms make 25 packets of 20 ms; 20 chunks are enough, so sound still held in
    // the codecs does not stall the test.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sound.size() >= 20; }));
    for (const auto& [picture, ts] : pictures) {
        EXPECT_EQ(picture.size(), QSize(320, 240));
        EXPECT_EQ(FrameClock::read(picture), ts);
    }
    EXPECT_EQ(sound.front().sampleRate, 48000);
    EXPECT_EQ(sound.front().channels, 2);
}

TEST(LiveCodecs, DestroyedWhileBusyDeliversNothingAfterwards)
{
    // Declared outside the block because the count is read after the encoder is gone. Nothing runs
    // the event loop inside the block, so packets finished there must wait for it and be discarded
    // with the encoder.
    int delivered = 0;
    {
        LiveEncoder encoder(VideoEncoderSettings {}, 6);
        QObject::connect(&encoder, &LiveEncoder::packetReady, [&] { ++delivered; });
        SyntheticCamera camera;
        for (int i = 0; i < 10; ++i)
            encoder.encodeVideo(camera.draw(i), quint32(i));
    }
    // Gives a delivery that was still queued the chance to arrive and be counted.
    testsupport::runEventLoop(200);
    EXPECT_EQ(delivered, 0);
}

// A decoder slower than the stream drops pictures up to a key frame instead of falling
// further behind; the pictures it shows are the newest, at the size asked for.
TEST(LiveCodecs, ASlowDecoderDropsToTheNextKeyFrameAndConvertsToThePaintedSize)
{
    VideoEncoderSettings settings;
    settings.size = { 320, 240 };
    settings.keyFrameInterval = 10;
    VideoEncoder encoder(settings);
    SyntheticCamera camera;
    camera.setMode(settings.size, 15);
    QList<MediaPacket> packets;
    for (int i = 0; i < 60; ++i)
        packets += encoder.encode(camera.draw(quint32(i * 66)), quint32(i * 66));
    ASSERT_EQ(packets.size(), 60);

    LiveDecoder decoder;
    // At 40 ms or more each, the 60 pictures would need at least 2.4 seconds, so a burst of all of
    // them puts the decoder well behind.
    decoder.setMinimumDecodeTime(40);
    decoder.setPictureSize({ 160, 120 });
    QList<quint32> shown;
    QObject::connect(
        &decoder, &LiveDecoder::pictureDecoded, [&](const QImage& p, QSize stream, quint32 ts) {
            EXPECT_EQ(p.size(), QSize(160, 120));
            EXPECT_EQ(stream, QSize(320, 240));
            shown.append(ts);
        });
    // Four seconds of stream arrive at once, as after a stall.
    for (const MediaPacket& packet : packets)
        decoder.decode(packet);
    // The last key frame is always shown; what follows it may be dropped too when the
    // decoder is still behind by then, so the rest is given time rather than awaited.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !shown.isEmpty() && shown.last() >= 50 * 66; }, 20000));
    testsupport::runEventLoop(1000);
    // More than half of the 60 pictures have to go, which shows that the decoder skipped ahead
    // rather than working through the backlog.
    EXPECT_GT(decoder.droppedPackets(), 30);
    EXPECT_LT(shown.size(), 30);
    // Wherever pictures were left out, decoding starts again at a key frame (every tenth).
    for (qsizetype i = 1; i < shown.size(); ++i) {
        // Turns a timestamp back into a picture number, for example 3300 / 66 = 50. A number that
        // does not follow its predecessor marks a gap.
        const quint32 index = shown[i] / 66;
        if (index != shown[i - 1] / 66 + 1) {
            EXPECT_EQ(index % 10, 0u) << "picture " << index;
        }
    }
}
