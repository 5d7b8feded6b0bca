/*
 * Pins the AMF0 encoding to bytes worked out by hand, in both directions. Values are written and
 * compared with the expected hex, and the same bytes are read back and compared with the value.
 * Further tests feed the reader forms it must accept, input it must refuse as a whole, and objects
 * nested to its depth limit. Reading gives an optional, so the tests check that it holds a list
 * before looking inside.
 */
#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The opposite direction to hex(): turns plain text into hex digits, so that readable names can be
// joined with hex fragments.
QByteArray ascii(const char* text)
{
    return QByteArray(text).toHex();
}

// One value with its exact encoding, used for writing and for reading. Forms that are read but
// written differently belong in the separate list of other forms.
struct Vector {
    const char* name;
    Amf0Value value;
    QByteArray bytes;
};

// A value starts with a marker byte. Numbers follow as eight-byte big-endian doubles, so 1.0 is
// 3ff0 and six zero bytes. Strings follow with a two-byte length that counts UTF-8 bytes, not
// characters: U+4E2D is one character but has length 0003.
QList<Vector> vectors()
{
    // Property names carry a length but no marker. An object ends with an empty name and the
    // marker 09, hence 000009, and a nested object needs one such end per level. Both kinds of
    // array start with a four-byte count, but the ECMA array also has the object end, while the
    // strict array stops after its count. A date is a double followed by a two-byte zone.
    return {
        { "number", Amf0Value::number(1.0), hex("003ff0000000000000") },
        { "negative number", Amf0Value::number(-1.0), hex("00bff0000000000000") },
        { "true", Amf0Value::boolean(true), hex("0101") },
        { "false", Amf0Value::boolean(false), hex("0100") },
        { "string", Amf0Value::string(QStringLiteral("ab")), hex("0200026162") },
        { "utf-8 string", Amf0Value::string(QStringLiteral("\u4e2d")), hex("020003e4b8ad") },
        { "empty string", Amf0Value::string(QString()), hex("020000") },
        { "null", Amf0Value::null(), hex("05") },
        { "undefined", Amf0Value::undefined(), hex("06") },
        { "object", Amf0Value::object({ { QStringLiteral("a"), Amf0Value::number(1) } }),
            hex("0300016100"
                "3ff0000000000000"
                "000009") },
        { "empty object", Amf0Value::object({}), hex("03000009") },
        { "ecma array",
            Amf0Value::ecmaArray(
                { { QStringLiteral("x"), Amf0Value::string(QStringLiteral("y")) } }),
            hex("0800000001"
                "000178"
                "02000179"
                "000009") },
        { "strict array", Amf0Value::strictArray({ Amf0Value::boolean(true), Amf0Value::null() }),
            hex("0a00000002"
                "0101"
                "05") },
        { "date", Amf0Value::date(1000.0, 0),
            hex("0b"
                "408f400000000000"
                "0000") },
        { "nested",
            Amf0Value::object({ { QStringLiteral("o"),
                Amf0Value::object({ { QStringLiteral("n"), Amf0Value::null() } }) } }),
            hex("03"
                "00016f"
                "03"
                "00016e05"
                "000009"
                "000009") },
    };
}

} // namespace

TEST(Amf0, ValuesEncodeToTheBytesWorkedOutByHandAndDecodeBack)
{
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        Amf0Writer writer;
        writer.write(v.value);
        // Compared as hex so that a failure prints readable digits.
        EXPECT_EQ(writer.data().toHex(), v.bytes.toHex());
        const std::optional<QList<Amf0Value>> decoded = Amf0Reader::readAll(v.bytes);
        ASSERT_TRUE(decoded.has_value());
        // One value must use up all the bytes; a reader that stopped too early or too late would
        // fail or give another count.
        ASSERT_EQ(decoded->size(), 1);
        EXPECT_TRUE(decoded->at(0) == v.value);
    }
}

TEST(Amf0, StreamMetadataKeepsItsFourFieldsInOrder)
{
    const QByteArray bytes
        = Amf0Writer::encode({ Amf0Value::string(QStringLiteral("@setDataFrame")),
            Amf0Value::string(QStringLiteral("onMetaData")),
            Amf0Value::object({ { QStringLiteral("duration"), Amf0Value::number(0) },
                { QStringLiteral("width"), Amf0Value::number(640) },
                { QStringLiteral("height"), Amf0Value::number(480) },
                { QStringLiteral("filesize"), Amf0Value::number(0) } }) });
    // Written out piece by piece: 0d is the 13 bytes of "@setDataFrame", and 0008 the length of
    // "duration". After the marker 00, 640 is 1.25 times 2^9, which gives 4084, and 480 is 1.875
    // times 2^8, which gives 407e. The property order is part of the expected bytes.
    const QByteArray expected = QByteArray("02000d") + ascii("@setDataFrame") + "02000a"
        + ascii("onMetaData") + "03" + "0008" + ascii("duration") + "000000000000000000" + "0005"
        + ascii("width") + "004084000000000000" + "0006" + ascii("height") + "00407e000000000000"
        + "0008" + ascii("filesize") + "000000000000000000" + "000009";
    EXPECT_EQ(bytes.toHex(), QByteArray::fromHex(expected).toHex());
}

// A two-byte length ends at 65,535, so a longer string takes marker 0c and a four-byte length.
// 70000 is 0x00011170, and the header is five bytes in all.
TEST(Amf0, LongStringsUseTheLongForm)
{
    const QString text(70000, QLatin1Char('a'));
    Amf0Writer writer;
    writer.write(Amf0Value::string(text));
    EXPECT_EQ(writer.data().left(5).toHex(), QByteArray("0c00011170"));
    EXPECT_EQ(writer.data().size(), 5 + 70000);
    const auto decoded = Amf0Reader::readAll(writer.data());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->at(0).toString(), text);
}

TEST(Amf0, ALongPropertyNameIsCutBeforeACharacterThatDoesNotFit)
{
    // "a" then three-byte characters: the 65,535th byte falls inside one of them.
    const QString name = QLatin1Char('a') + QString(21900, QChar(0x4E2D));
    // Property names have no long form, so a name over 65,535 bytes has to be shortened. This one
    // would need 1 + 21900 * 3 = 65,701 bytes.
    const QByteArray bytes
        = Amf0Writer::encode({ Amf0Value::object({ { name, Amf0Value::number(1) } }) });
    const auto decoded = Amf0Reader::readAll(bytes);
    ASSERT_TRUE(decoded.has_value());
    const QString cut = decoded->at(0).properties().at(0).name;
    // After the "a", 65,534 bytes remain, room for 21844 whole characters of three bytes. The cut
    // name takes 65,533 bytes and the last two stay unused, because part of a character would not
    // be valid UTF-8.
    EXPECT_EQ(cut.size(), 1 + 21844);
    EXPECT_TRUE(name.startsWith(cut));
    EXPECT_EQ(Amf0Writer::encode(*decoded), bytes) << "a cut name survives the next round trip";
}

TEST(Amf0, OtherFormsOfKnownValuesAreRead)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        Amf0Value expected;
    };
    // Several encodings collapse into one value: a long form is accepted for a short string, XML
    // becomes a string, and a typed object loses its class name "C". For an ECMA array the end
    // marker decides and not the count, so a count of 9 with one entry is read as one entry. A
    // nonzero boolean byte is true.
    const QList<Case> cases {
        { "long string", hex("0c000000026869"), Amf0Value::string(QStringLiteral("hi")) },
        { "xml document",
            hex("0f00000001"
                "78"),
            Amf0Value::string(QStringLiteral("x")) },
        { "typed object",
            hex("100001"
                "43"
                "000161"
                "05"
                "000009"),
            Amf0Value::object({ { QStringLiteral("a"), Amf0Value::null() } }) },
        { "unsupported", hex("0d"), Amf0Value::undefined() },
        { "ecma array whose count is wrong",
            hex("0800000009"
                "000178"
                "05"
                "000009"),
            Amf0Value::ecmaArray({ { QStringLiteral("x"), Amf0Value::null() } }) },
        { "boolean other than one", hex("0102"), Amf0Value::boolean(true) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = Amf0Reader::readAll(c.bytes);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 1);
        EXPECT_TRUE(decoded->at(0) == c.expected);
    }
}

// A missing name and a value that has no properties both give undefined, so a caller can look up a
// field without checking the type first.
TEST(Amf0, PropertyLookupFindsByNameAndGivesUndefinedOtherwise)
{
    const Amf0Value info = Amf0Value::object({ { QStringLiteral("level"),
                                                   Amf0Value::string(QStringLiteral("status")) },
        { QStringLiteral("code"), Amf0Value::string(QStringLiteral("NetStream.Play.Start")) } });
    EXPECT_EQ(
        info.property(QStringLiteral("code")).toString(), QStringLiteral("NetStream.Play.Start"));
    EXPECT_EQ(info.property(QStringLiteral("missing")).type(), Amf0Value::Type::Undefined);
    EXPECT_EQ(
        Amf0Value::number(3).property(QStringLiteral("code")).type(), Amf0Value::Type::Undefined);
}

TEST(Amf0, BrokenInputFailsTheWholeRead)
{
    QByteArray deep;
    // Each round opens an object and names its property "a", whose value is the next object. The
    // final null is the innermost value, 1000 levels down.
    for (int i = 0; i < 1000; ++i)
        deep += hex("03000161");
    deep += hex("05");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Covers lengths and counts that promise more than the data holds, such as ffffffff with one
    // byte behind it, and markers that the reader does not take. In the last case a null is read
    // first, yet the result must be empty: values before the error are not handed out.
    const QList<Case> cases {
        { "number cut short", hex("003ff0") },
        { "boolean without its byte", hex("01") },
        { "string longer than the data", hex("0200056162") },
        { "string length cut short", hex("0200") },
        { "long string longer than the data", hex("0cffffffff61") },
        { "object without its end", hex("0300016105") },
        { "property name cut short", hex("03000561") },
        { "ecma array count cut short", hex("080000") },
        { "strict array longer than the data", hex("0affffffff05") },
        { "date cut short", hex("0b408f40000000000000") },
        { "movie clip marker", hex("04") },
        { "reference", hex("070001") },
        { "record set marker", hex("0e") },
        { "switch to AMF3", hex("1101") },
        { "object end at the top", hex("09") },
        { "unknown marker", hex("ff") },
        { "nesting far too deep", deep },
        { "a good value then garbage", hex("0580") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Amf0Reader::readAll(c.bytes).has_value());
    }
}

TEST(Amf0, NestingUpToTheLimitIsRead)
{
    QByteArray nested;
    // Built from the reader's own constant, so the test follows the limit when it changes.
    for (int i = 0; i < Amf0Reader::MaxDepth; ++i)
        nested += hex("03000161");
    nested += hex("05");
    for (int i = 0; i < Amf0Reader::MaxDepth; ++i)
        nested += hex("000009");
    EXPECT_TRUE(Amf0Reader::readAll(nested).has_value());
    // One more object around the same bytes, closed properly, so the depth is the one thing that
    // makes it fail.
    EXPECT_FALSE(Amf0Reader::readAll(hex("03000161") + nested + hex("000009")).has_value());
}

TEST(Amf0, ReaderStopsAtTheFirstFailure)
{
    // Two nulls, an unknown marker and another null. The last byte is valid by itself, but the
    // reader must not pick up again after a failure, as it cannot know where the next value
    // starts.
    const QByteArray bytes = hex("0505ff05");
    Amf0Reader reader(bytes);
    EXPECT_TRUE(reader.read().has_value());
    EXPECT_TRUE(reader.read().has_value());
    EXPECT_FALSE(reader.read().has_value());
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.read().has_value());
}
