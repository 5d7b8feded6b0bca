/*
 * Checks the three text codecs with tables of fixed inputs and answers: URI escaping, Base64 and
 * the MD5 digest. Malformed input to a decoder must give an empty optional, not a partial text.
 * The URI functions and the Base64 decoder work on UTF-8, while plain Base64 encoding and MD5 take
 * just the low byte of each UTF-16 unit, so the two kinds can't be mixed for non-Latin text.
 */
#include "util/Base64.h"
#include "util/MD5.h"
#include "util/UriCode.h"

#include <gtest/gtest.h>

namespace {

// Vectors worked out by hand from the UTF-8 bytes (宋 = E5 AE 8B, 体 = E4 BD 93).
TEST(UriCode, EncodeLeavesTheReservedAndUnreservedCharacters)
{
    struct Case {
        QString text;
        QString encoded;
    };
    const Case cases[] = {
        { "abcXYZ019", "abcXYZ019" },
        { ";,/?:@&=+$-_.!~*'()#", ";,/?:@&=+$-_.!~*'()#" },
        { "a b", "a%20b" },
        { "\"\\<>%", "%22%5C%3C%3E%25" },
        { "宋体", "%E5%AE%8B%E4%BD%93" },
        { "\n\t", "%0A%09" },
        { "[]{}|^`", "%5B%5D%7B%7D%7C%5E%60" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UriCode::encodeURI(c.text), c.encoded) << c.text.toStdString();
}

TEST(UriCode, DecodeKeepsReservedEscapesAndRejectsMalformedText)
{
    struct Case {
        QString text;
        std::optional<QString> uri;
        std::optional<QString> component;
    };
    // An empty optional marks text that must be refused: a cut-off escape, a non-hex digit, a
    // missing continuation byte (%41 after %E5) or an overlong form (%C0%80). Where the last two
    // columns differ, decodeURI has kept the escape just as written, so "%2f" stays lower case.
    const Case cases[] = {
        { "a%20b", "a b", "a b" },
        { "%E5%AE%8B%e4%bd%93", "宋体", "宋体" },
        { "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23", "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23", ";/?:@&=+$,#" },
        { "%2f", "%2f", "/" },
        { "%3C%22", "<\"", "<\"" },
        { "100%", std::nullopt, std::nullopt },
        { "%G1", std::nullopt, std::nullopt },
        { "%E5%AE", std::nullopt, std::nullopt },
        { "%E5%41%8B", std::nullopt, std::nullopt },
        { "%C0%80", std::nullopt, std::nullopt },
        { "%ED%A0%80", std::nullopt, std::nullopt }, // a UTF-16 surrogate written as UTF-8
        { "%FF", std::nullopt, std::nullopt },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UriCode::decodeURI(c.text), c.uri) << c.text.toStdString();
        EXPECT_EQ(UriCode::decodeURIComponent(c.text), c.component) << c.text.toStdString();
    }
    // "%of" is no escape, so the whole text comes back unchanged.
    EXPECT_EQ(UriCode::decodeURIOrKeep("50%off"), "50%off");
    EXPECT_EQ(UriCode::decodeURIOrKeep("Li%20Wei"), "Li Wei");
}

TEST(UriCode, RoundTripsAnyText)
{
    const QString text = QString::fromUtf8("张 三 & <b> \"q\" 100% 😀 ;/?");
    EXPECT_EQ(UriCode::decodeURIComponent(UriCode::encodeURI(text)), text);
}

TEST(Base64, EncodesLowBytesAndDecodesUtf8)
{
    EXPECT_EQ(Base64::encode("ab?"), "YWI/");
    // Bytes FB FF split into the six-bit groups 62, 63 and 60, which covers both '+' and '/' as
    // well as padding.
    EXPECT_EQ(Base64::encode(QString::fromLatin1("\xfb\xff")), "+/8=");
    // 宋 is U+5B8B: its low byte 0x8B alone is encoded.
    EXPECT_EQ(Base64::encode("宋"), "iw==");
    EXPECT_EQ(Base64::encodeUtf8("宋体"), "5a6L5L2T");
    EXPECT_EQ(Base64::decode("5a6L5L2T"), QString("宋体"));
    EXPECT_EQ(Base64::decode("YWI/"), QString("ab?"));
    EXPECT_EQ(Base64::decode(""), QString(""));
    // "/w==" is well-formed Base64, but its single byte FF is not UTF-8, so it is refused too.
    for (const char* bad : { "YWI", "YW!/", "/w==", "5a6L5L2", "宋" })
        EXPECT_FALSE(Base64::decode(bad).has_value()) << bad;
}

TEST(MD5, DigestsTheLowBytesOfEachCharacter)
{
    const MD5 md5;
    EXPECT_EQ(md5.getMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5.getMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.getMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // U+0161 loses its high byte and digests as "a" (0x61).
    EXPECT_EQ(md5.getMD5(QString(QChar(0x0161))), md5.getMD5("a"));
}

} // namespace
