/*
 * Walks an FLV file from tag to tag by the sizes stored in it and copies out each body.
 */
#include "MediaFlvFileReader.h"

#include <QFile>

namespace {
quint32 bigEndian(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}
} // namespace

QList<MediaFlvFileReader::Tag> MediaFlvFileReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < 13 || !data.startsWith("FLV"))
        return {};
    QList<Tag> tags;
    // The header length is stored at byte 5; the usual 9 puts the first tag at 13.
    qsizetype at = bigEndian(data, 5, 4) + 4; // header, then the first PreviousTagSize
    while (at + 11 <= data.size()) {
        Tag tag;
        tag.type = quint8(data[at]) & 0x1f;
        const quint32 size = bigEndian(data, at + 1, 3);
        // The fourth byte holds the top 8 bits: 00 00 10 followed by 01 gives 0x01000010.
        tag.timestamp = bigEndian(data, at + 4, 3) | (quint32(quint8(data[at + 7])) << 24);
        if (at + 11 + qsizetype(size) > data.size())
            break;
        tag.body = data.mid(at + 11, size);
        tags.append(tag);
        // Skips the 11-byte tag header, the body and the 4-byte size after it, so a 100-byte body
        // advances 115.
        at += 11 + size + 4;
    }
    return tags;
}
