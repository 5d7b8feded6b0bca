/*
 * Serialises Amf0Value trees into one growing byte array in the form Amf0Reader takes back. write
 * puts out a marker and then the body for the value's type, and calls itself for nested values,
 * through writeProperties or the strict array loop. Output is only appended, so successive calls
 * place values back to back; encode does this for a whole list with a fresh writer.
 */
#include "Amf0Writer.h"

#include "Amf0Marker.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

QByteArray Amf0Writer::encode(const QList<Amf0Value>& values)
{
    Amf0Writer writer;
    for (const Amf0Value& value : values)
        writer.write(value);
    return writer.data();
}

void Amf0Writer::writeU16(quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    m_data.append(bytes, 2);
}

void Amf0Writer::writeU32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    m_data.append(bytes, 4);
}

void Amf0Writer::writeDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToBigEndian(bits, bytes);
    m_data.append(bytes, 8);
}

// Property names have only a 16-bit length; a longer name is cut to the whole
// characters that fit, so that what a peer reads back is still the name's beginning.
void Amf0Writer::writeName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    qsizetype length = std::min<qsizetype>(utf8.size(), 0xFFFF);
    // utf8[length] is the first byte left out. While it is a continuation byte the cut would split
    // a character, so the cut moves back to that character's lead byte. With 65534 ASCII bytes
    // before a three-byte character, length starts at 65535 and drops to 65534, leaving that
    // character out whole.
    if (length < utf8.size()) {
        while (length > 0 && (quint8(utf8[length]) & 0xC0) == 0x80)
            --length;
    }
    writeU16(quint16(length));
    m_data.append(utf8.constData(), length);
}

void Amf0Writer::writeProperties(const std::vector<Amf0Property>& properties)
{
    for (const Amf0Property& p : properties) {
        writeName(p.name);
        write(p.value);
    }
    // An empty name and the end marker, 00 00 09, are what readProperties looks for to stop.
    writeU16(0);
    m_data.append(char(Amf0Marker::ObjectEnd));
}

void Amf0Writer::write(const Amf0Value& value)
{
    switch (value.type()) {
    case Amf0Value::Type::Number:
        m_data.append(char(Amf0Marker::Number));
        writeDouble(value.toNumber());
        break;
    case Amf0Value::Type::Boolean:
        m_data.append(char(Amf0Marker::Boolean));
        m_data.append(char(value.toBoolean() ? 1 : 0));
        break;
    case Amf0Value::Type::String: {
        const QByteArray utf8 = value.toString().toUtf8();
        // The limit is on encoded bytes, not on QString's length, so the text is converted before
        // the marker is chosen. 65535 bytes still fit the short form; 65536 take the long one.
        if (utf8.size() > 0xFFFF) {
            m_data.append(char(Amf0Marker::LongString));
            writeU32(quint32(utf8.size()));
        } else {
            m_data.append(char(Amf0Marker::String));
            writeU16(quint16(utf8.size()));
        }
        m_data.append(utf8);
        break;
    }
    case Amf0Value::Type::Object:
        m_data.append(char(Amf0Marker::Object));
        writeProperties(value.properties());
        break;
    case Amf0Value::Type::Null:
        m_data.append(char(Amf0Marker::Null));
        break;
    case Amf0Value::Type::Undefined:
        m_data.append(char(Amf0Marker::Undefined));
        break;
    case Amf0Value::Type::EcmaArray:
        m_data.append(char(Amf0Marker::EcmaArray));
        writeU32(quint32(value.properties().size()));
        writeProperties(value.properties());
        break;
    case Amf0Value::Type::StrictArray:
        m_data.append(char(Amf0Marker::StrictArray));
        writeU32(quint32(value.elements().size()));
        for (const Amf0Value& element : value.elements())
            write(element);
        break;
    case Amf0Value::Type::Date:
        m_data.append(char(Amf0Marker::Date));
        writeDouble(value.toNumber());
        // A negative zone wraps to its 16-bit pattern, which the reader casts back: -60 goes out
        // as 0xFFC4.
        writeU16(quint16(value.timeZone()));
        break;
    }
}
