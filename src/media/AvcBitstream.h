#pragma once

#include <QByteArray>
#include <QList>

// Conversion of H.264 from the start-code form encoders write (Annex B) to the form FLV
// carries: NAL units with 4-byte big-endian lengths, and the parameter sets as an
// AVCDecoderConfigurationRecord.
class AvcBitstream {
public:
    static QList<QByteArray> splitAnnexB(const QByteArray& stream);
    static QByteArray toLengthPrefixed(const QByteArray& annexB);
    // Empty when the headers lack a sequence or a picture parameter set.
    static QByteArray decoderConfigurationRecord(const QByteArray& annexBHeaders);

    static int nalType(const QByteArray& nal) { return nal.isEmpty() ? -1 : (nal[0] & 0x1f); }
};
