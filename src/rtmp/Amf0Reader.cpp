/*
 * Turns a byte view into Amf0Value trees by recursive descent: readValue takes a marker byte and
 * dispatches on it, and containers come back to it one level deeper, either directly or through
 * readProperties. The read helpers share one cursor, m_pos, and check the bytes left before they
 * move it. A shortage travels up as false or none until readValue calls fail(), whose flag stays
 * set, so read() gives nothing more after one bad value. The value count also runs over the
 * reader's whole life, not per top-level value.
 */
#include "Amf0Reader.h"

#include "Amf0Marker.h"

#include <QtEndian>
#include <cstring>

Amf0Reader::Amf0Reader(QByteArrayView data)
    : m_data(data)
{
}

std::optional<Amf0Value> Amf0Reader::read()
{
    if (m_failed || atEnd())
        return std::nullopt;
    return readValue(0);
}

std::optional<QList<Amf0Value>> Amf0Reader::readAll(QByteArrayView data)
{
    Amf0Reader reader(data);
    QList<Amf0Value> values;
    // Empty data skips the loop and gives an empty list, which is a success and differs from none.
    while (!reader.atEnd()) {
        std::optional<Amf0Value> value = reader.read();
        if (!value)
            return std::nullopt;
        values.append(std::move(*value));
    }
    return values;
}

std::optional<Amf0Value> Amf0Reader::fail()
{
    m_failed = true;
    return std::nullopt;
}

bool Amf0Reader::readU8(quint8& out)
{
    if (m_data.size() - m_pos < 1)
        return false;
    out = quint8(m_data[m_pos++]);
    return true;
}

bool Amf0Reader::readU16(quint16& out)
{
    if (m_data.size() - m_pos < 2)
        return false;
    out = qFromBigEndian<quint16>(m_data.data() + m_pos);
    m_pos += 2;
    return true;
}

bool Amf0Reader::readU32(quint32& out)
{
    if (m_data.size() - m_pos < 4)
        return false;
    out = qFromBigEndian<quint32>(m_data.data() + m_pos);
    m_pos += 4;
    return true;
}

bool Amf0Reader::readDouble(double& out)
{
    quint64 bits = 0;
    if (m_data.size() - m_pos < 8)
        return false;
    bits = qFromBigEndian<quint64>(m_data.data() + m_pos);
    m_pos += 8;
    // The byte order is fixed on an integer and the bits are then copied over, because a plain
    // conversion would change the number's representation.
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool Amf0Reader::readUtf8(qsizetype length, QString& out)
{
    if (m_data.size() - m_pos < length)
        return false;
    // Malformed UTF-8 does not fail the read: fromUtf8 puts replacement characters in its place.
    out = QString::fromUtf8(m_data.sliced(m_pos, length));
    m_pos += length;
    return true;
}

std::optional<std::vector<Amf0Property>> Amf0Reader::readProperties(int depth)
{
    std::vector<Amf0Property> properties;
    for (;;) {
        quint16 nameLength = 0;
        QString name;
        if (!readU16(nameLength) || !readUtf8(nameLength, name))
            return std::nullopt;
        // An empty name closes the list only when the end marker follows it. The bytes 00 00 09
        // end the object, while 00 00 05 add a property with an empty name and a null value.
        if (nameLength == 0 && m_pos < m_data.size()
            && quint8(m_data[m_pos]) == Amf0Marker::ObjectEnd) {
            ++m_pos;
            return properties;
        }
        std::optional<Amf0Value> value = readValue(depth + 1);
        if (!value)
            return std::nullopt;
        properties.push_back({ name, std::move(*value) });
    }
}

std::optional<Amf0Value> Amf0Reader::readValue(int depth)
{
    quint8 marker = 0;
    // Top-level values have depth 0, so depth 32 still passes and 33 fails. Nested values count
    // towards MaxValues like top-level ones.
    if (depth > MaxDepth || ++m_values > MaxValues || !readU8(marker))
        return fail();
    switch (marker) {
    case Amf0Marker::Number: {
        double value = 0;
        if (!readDouble(value))
            return fail();
        return Amf0Value::number(value);
    }
    case Amf0Marker::Boolean: {
        quint8 value = 0;
        if (!readU8(value))
            return fail();
        return Amf0Value::boolean(value != 0);
    }
    case Amf0Marker::String: {
        quint16 length = 0;
        QString text;
        if (!readU16(length) || !readUtf8(length, text))
            return fail();
        return Amf0Value::string(text);
    }
    // An XML document becomes a plain string value, so writing it back gives a string marker, not
    // the XML one.
    case Amf0Marker::LongString:
    case Amf0Marker::XmlDocument: {
        quint32 length = 0;
        QString text;
        if (!readU32(length) || !readUtf8(length, text))
            return fail();
        return Amf0Value::string(text);
    }
    case Amf0Marker::TypedObject: {
        // The class name has no use here; the properties are read as a plain object.
        quint16 length = 0;
        QString className;
        if (!readU16(length) || !readUtf8(length, className))
            return fail();
        // The cursor now stands on the first property name, just where the Object case expects it.
        [[fallthrough]];
    }
    case Amf0Marker::Object: {
        std::optional<std::vector<Amf0Property>> properties = readProperties(depth);
        if (!properties)
            return fail();
        return Amf0Value::object(std::move(*properties));
    }
    case Amf0Marker::EcmaArray: {
        // The count is only a hint; the properties end with the end marker like an object's.
        quint32 count = 0;
        if (!readU32(count))
            return fail();
        std::optional<std::vector<Amf0Property>> properties = readProperties(depth);
        if (!properties)
            return fail();
        return Amf0Value::ecmaArray(std::move(*properties));
    }
    case Amf0Marker::StrictArray: {
        quint32 count = 0;
        // Each element needs at least its marker byte, so a count above the bytes left can never
        // be met. A count of 1000 with 10 bytes left is refused before any element is read.
        if (!readU32(count) || count > quint32(m_data.size() - m_pos))
            return fail();
        std::vector<Amf0Value> elements;
        for (quint32 i = 0; i < count; ++i) {
            std::optional<Amf0Value> element = readValue(depth + 1);
            if (!element)
                return fail();
            elements.push_back(std::move(*element));
        }
        return Amf0Value::strictArray(std::move(elements));
    }
    case Amf0Marker::Date: {
        double ms = 0;
        quint16 zone = 0;
        if (!readDouble(ms) || !readU16(zone))
            return fail();
        // The cast restores the sign of the zone: 0xFFC4 becomes -60.
        return Amf0Value::date(ms, qint16(zone));
    }
    case Amf0Marker::Null:
        return Amf0Value::null();
    case Amf0Marker::Undefined:
    case Amf0Marker::Unsupported:
        return Amf0Value::undefined();
    // An ObjectEnd marker also lands here when it stands where a value is due without an empty
    // name before it.
    default:
        return fail();
    }
}
