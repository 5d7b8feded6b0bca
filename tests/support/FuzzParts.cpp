#include "support/FuzzParts.h"

namespace testsupport {

QList<QByteArray> fuzzParts(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray separator("\n##\n");
    QList<QByteArray> parts;
    for (qsizetype from = 0;;) {
        const qsizetype at = input.indexOf(separator, from);
        parts.append(input.mid(from, at < 0 ? -1 : at - from));
        if (at < 0)
            return parts;
        from = at + separator.size();
    }
}

} // namespace testsupport
