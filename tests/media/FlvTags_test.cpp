/*
 * Checks FLV tag headers and H.264 bitstream conversions against literal bytes, without running a
 * codec. Video headers are packed and parsed back, audio headers are mostly parsed from a table,
 * and a start-code stream is split, length-prefixed and turned into a configuration record. Bodies
 * too short for their own header must give no result.
 */
#include "media/AvcBitstream.h"
#include "media/FlvAudioTag.h"
#include "media/FlvVideoTag.h"

#include <gtest/gtest.h>

TEST(FlvVideoTag, AvcHeaderCarriesTypeAndSignedCompositionTime)
{
    // The field is a signed 24-bit number, so both its limits are tried. -40 is stored as FF FF D8
    // and would read back as 16777176 without sign extension.
    for (const qint32 cts : { 0, 40, -40, 0x7fffff, -0x800000 }) {
        const QByteArray body = FlvVideoTag::packAvc(FlvVideoTag::Nalu, true, cts, "xyz");
        EXPECT_EQ(quint8(body[0]), 0x17);
        const auto parsed = FlvVideoTag::parse(body);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->codec, FlvVideoTag::Avc);
        EXPECT_TRUE(parsed->isKeyFrame());
        EXPECT_EQ(parsed->avcPacketType, FlvVideoTag::Nalu);
        EXPECT_EQ(parsed->compositionTime, cts);
        EXPECT_EQ(parsed->data, "xyz");
    }
}

TEST(FlvVideoTag, H263HeaderAndBadBodies)
{
    // The literal is split because "a" is a hex digit and would otherwise be taken into the \x12
    // escape.
    EXPECT_EQ(FlvVideoTag::pack(FlvVideoTag::SorensonH263, true, "a"),
        QByteArray("\x12"
                   "a"));
    EXPECT_EQ(FlvVideoTag::pack(FlvVideoTag::SorensonH263, false, "a"),
        QByteArray("\x22"
                   "a"));
    EXPECT_FALSE(FlvVideoTag::parse({}));
    EXPECT_FALSE(FlvVideoTag::parse(QByteArray("\x17\x01\x00", 3))); // AVC header cut short
    const auto inter = FlvVideoTag::parse(QByteArray("\x22zz"));
    ASSERT_TRUE(inter);
    EXPECT_FALSE(inter->isKeyFrame());
    EXPECT_EQ(inter->data, "zz");
}

TEST(FlvAudioTag, HeadersOfEachFormat)
{
    EXPECT_EQ(FlvAudioTag::packSpeex("p"), QByteArray("\xB2p"));
    struct Case {
        QByteArray body;
        FlvAudioTag::Format format;
        int rate;
        int channels;
        bool aacHeader;
    };
    // The first byte holds format, two rate bits, sample size and stereo flag. 0x2F is format 2,
    // rate 3 (44100), 16-bit, stereo. For Speex and the 8k and 16k Nellymoser formats the format
    // decides the rate: 0xB2 has rate bits 0, yet 16000 is expected.
    const Case cases[] = {
        { QByteArray("\xB2x"), FlvAudioTag::Speex, 16000, 1, false },
        { QByteArray("\x2Fx"), FlvAudioTag::Mp3, 44100, 2, false },
        { QByteArray("\x4Ax"), FlvAudioTag::Nellymoser16k, 16000, 1, false },
        { QByteArray("\x52x"), FlvAudioTag::Nellymoser8k, 8000, 1, false },
        { QByteArray("\x6Ax"), FlvAudioTag::Nellymoser, 22050, 1, false },
        { QByteArray("\xAF\x00x", 3), FlvAudioTag::Aac, 44100, 2, true },
        { QByteArray("\xAF\x01x"), FlvAudioTag::Aac, 44100, 2, false },
    };
    for (const Case& c : cases) {
        const auto parsed = FlvAudioTag::parse(c.body);
        ASSERT_TRUE(parsed) << c.body.toHex().constData();
        EXPECT_EQ(parsed->format, c.format);
        EXPECT_EQ(parsed->sampleRate, c.rate);
        EXPECT_EQ(parsed->channels, c.channels);
        EXPECT_EQ(parsed->aacSequenceHeader, c.aacHeader);
        EXPECT_EQ(parsed->data, "x");
    }
    EXPECT_FALSE(FlvAudioTag::parse({}));
    EXPECT_FALSE(FlvAudioTag::parse("\xAF")); // AAC without its packet type
}

TEST(AvcBitstream, StartCodesBecomeLengthsAndParameterSetsARecord)
{
    const QByteArray sps("\x67\x42\xC0\x1F\xAA", 5);
    const QByteArray pps("\x68\xCE\x3C\x80", 4);
    // Four-byte and three-byte start codes are mixed on purpose: the extra zero of the longer one
    // must not end up on the tail of the unit before it.
    const QByteArray stream = QByteArray("\x00\x00\x00\x01", 4) + sps
        + QByteArray("\x00\x00\x01", 3) + pps + QByteArray("\x00\x00\x00\x01", 4)
        + QByteArray("\x65\x88\x84", 3);
    const QList<QByteArray> units = AvcBitstream::splitAnnexB(stream);
    ASSERT_EQ(units.size(), 3);
    EXPECT_EQ(units[0], sps);
    EXPECT_EQ(units[1], pps);
    EXPECT_EQ(AvcBitstream::nalType(units[2]), 5);

    EXPECT_EQ(AvcBitstream::toLengthPrefixed(QByteArray("\x00\x00\x01\x65\x01", 5)),
        QByteArray("\x00\x00\x00\x02\x65\x01", 6));

    const QByteArray record = AvcBitstream::decoderConfigurationRecord(stream);
    // Version 1, then the three profile and level bytes copied from the SPS, 0xFF for four-byte
    // lengths, 0xE1 for one SPS and its length 5. One PPS of length 4 follows; the slice is left
    // out.
    const QByteArray expected = QByteArray("\x01\x42\xC0\x1F\xFF\xE1\x00\x05", 8) + sps
        + QByteArray("\x01\x00\x04", 3) + pps;
    EXPECT_EQ(record, expected);
    // With no SPS there is nothing to take the profile and level from, so the record is empty.
    EXPECT_TRUE(
        AvcBitstream::decoderConfigurationRecord(QByteArray("\x00\x00\x01", 3) + pps).isEmpty());
}
