/*
 * Hashes single bytes rather than UTF-8, so "é" counts as the one byte E9.
 */
#include "util/MD5.h"

#include "util/Bytes.h"

#include <QCryptographicHash>

QString MD5::getMD5(const QString& text) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(Bytes::lowBytes(text), QCryptographicHash::Md5).toHex());
}
