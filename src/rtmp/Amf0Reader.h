#pragma once

#include "Amf0Value.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

// Decodes AMF0 values from bytes that come from the server. Anything it cannot take
// (an unknown or reserved marker, a reference, a switch to AMF3, a value cut short, too
// deep a nesting, too many values) fails the whole read instead of guessing.
class Amf0Reader {
public:
    static constexpr int MaxDepth = 32;
    static constexpr int MaxValues = 65536;

    // Reads in place: the data must outlive the reader.
    explicit Amf0Reader(QByteArrayView data);

    // The next value, or none when the data ends or the read failed.
    std::optional<Amf0Value> read();
    bool atEnd() const { return m_pos >= m_data.size(); }
    bool failed() const { return m_failed; }

    // Every value in the data, or none when any of it cannot be read.
    static std::optional<QList<Amf0Value>> readAll(QByteArrayView data);

private:
    std::optional<Amf0Value> readValue(int depth);
    std::optional<std::vector<Amf0Property>> readProperties(int depth);
    bool readU8(quint8& out);
    bool readU16(quint16& out);
    bool readU32(quint32& out);
    bool readDouble(double& out);
    bool readUtf8(qsizetype length, QString& out);
    std::optional<Amf0Value> fail();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    int m_values = 0;
    bool m_failed = false;
};
