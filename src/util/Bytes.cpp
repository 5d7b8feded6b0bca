/*
 * Narrows each UTF-16 unit to one byte, so U+0141 becomes 0x41.
 */
#include "util/Bytes.h"

namespace Bytes {

QByteArray lowBytes(const QString& text)
{
    QByteArray bytes;
    bytes.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text.at(i).unicode() & 0xff);
    return bytes;
}

} // namespace Bytes
