#pragma once

#include "Amf0Value.h"

#include <QByteArray>
#include <QList>

// Encodes AMF0 values. Strings longer than 65535 bytes of UTF-8 go out as long strings.
class Amf0Writer {
public:
    void write(const Amf0Value& value);
    const QByteArray& data() const { return m_data; }

    static QByteArray encode(const QList<Amf0Value>& values);

private:
    void writeU16(quint16 value);
    void writeU32(quint32 value);
    void writeDouble(double value);
    void writeName(const QString& name);
    void writeProperties(const std::vector<Amf0Property>& properties);

    QByteArray m_data;
};
