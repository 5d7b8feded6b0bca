/*
 * Converts text to Base64 and back, with two encoders that differ in how characters become bytes.
 * decode reverses encodeUtf8; it reverses encode only for ASCII text.
 */
#include "util/Base64.h"

#include "util/Bytes.h"

#include <QByteArray>
#include <QStringDecoder>

namespace Base64 {

QString encode(const QString& text)
{
    return QString::fromLatin1(Bytes::lowBytes(text).toBase64());
}

QString encodeUtf8(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

std::optional<QString> decode(const QString& text)
{
    // Padding is required: a length that is no multiple of four is not Base64.
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (const QChar c : text) {
        // Checked before toLatin1, which cannot represent every character.
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const auto result
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    // Stateless, so a sequence cut off at the end counts as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(*result);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace Base64
