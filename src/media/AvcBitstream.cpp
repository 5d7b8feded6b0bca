/*
 * Cuts a start-code stream into NAL units, which the other two functions repackage: one puts a
 * length before each unit, the other builds a configuration record from the first SPS and PPS.
 */
#include "AvcBitstream.h"

namespace {
constexpr int nalSps = 7;
constexpr int nalPps = 8;

void appendBigEndian(QByteArray& out, quint32 value, int bytes)
{
    // Most significant byte first: 0x0102 in 2 bytes is written as 01 02.
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xff);
}
} // namespace

QList<QByteArray> AvcBitstream::splitAnnexB(const QByteArray& stream)
{
    QList<QByteArray> units;
    const qsizetype n = stream.size();
    // Stays -1 until the first start code, so bytes before it belong to no unit.
    qsizetype start = -1;
    qsizetype i = 0;
    while (i + 2 < n) {
        if (stream[i] == 0 && stream[i + 1] == 0 && stream[i + 2] == 1) {
            if (start >= 0) {
                qsizetype end = i;
                // A NAL unit never ends in a zero byte, so no payload is lost. In 00 00 00 01 67
                // 42 00 00 00 01 the second match is at 7, and end steps back to 6, leaving 67 42.
                while (end > start && stream[end - 1] == 0) // the zero of a 4-byte start code
                    --end;
                units.append(stream.mid(start, end - start));
            }
            i += 3;
            start = i;
        } else {
            ++i;
        }
    }
    if (start >= 0 && start < n)
        units.append(stream.mid(start));
    return units;
}

QByteArray AvcBitstream::toLengthPrefixed(const QByteArray& annexB)
{
    QByteArray out;
    out.reserve(annexB.size() + 16);
    for (const QByteArray& nal : splitAnnexB(annexB)) {
        appendBigEndian(out, quint32(nal.size()), 4);
        out += nal;
    }
    return out;
}

QByteArray AvcBitstream::decoderConfigurationRecord(const QByteArray& annexBHeaders)
{
    QByteArray sps;
    QByteArray pps;
    for (const QByteArray& nal : splitAnnexB(annexBHeaders)) {
        if (nalType(nal) == nalSps && sps.isEmpty())
            sps = nal;
        else if (nalType(nal) == nalPps && pps.isEmpty())
            pps = nal;
    }
    // Bytes 1 to 3 of the SPS are copied below, so a shorter one yields no record.
    if (sps.size() < 4 || pps.isEmpty())
        return {};
    QByteArray record;
    record += char(1); // configurationVersion
    record += sps[1]; // profile
    record += sps[2]; // profile compatibility
    record += sps[3]; // level
    record += char(0xff); // 4-byte NAL lengths
    record += char(0xe1); // one sequence parameter set
    appendBigEndian(record, quint32(sps.size()), 2);
    record += sps;
    record += char(1); // one picture parameter set
    appendBigEndian(record, quint32(pps.size()), 2);
    record += pps;
    return record;
}
