/*
 * Percent-encodes text byte by byte in UTF-8 and decodes it again. Encoding escapes each byte
 * outside a fixed ASCII set. The strict decoders share one loop that reads an escape, takes the
 * length of its UTF-8 sequence from the first byte, collects the remaining escapes and gives up on
 * the whole text at the first bad one.
 */
#include "util/UriCode.h"

#include <QByteArray>
#include <QStringDecoder>

namespace UriCode {
namespace {

bool leftAsIs(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The view ends before the literal's closing NUL, so a zero byte is not found and gets
    // escaped.
    return std::string_view(";,/?:@&=+$-_.!~*'()#").find(c) != std::string_view::npos;
}

bool keptEscaped(char c)
{
    return std::string_view(";/?:@&=+$,#").find(c) != std::string_view::npos;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The byte of the escape at `at`, or -1 when there is no well-formed escape there.
int escapedByte(const QString& text, qsizetype at)
{
    if (at + 2 >= text.size() || text.at(at) != QLatin1Char('%'))
        return -1;
    const int high = hexValue(text.at(at + 1));
    const int low = hexValue(text.at(at + 2));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

int sequenceLength(int lead)
{
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    // 0x80 to 0xc1 cannot start a valid sequence and leads above 0xf4 lie beyond Unicode, so both
    // are refused.
    return 0;
}

std::optional<QString> decode(const QString& text, bool keepReserved)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char('%')) {
            out.append(text.at(i++));
            continue;
        }
        const int first = escapedByte(text, i);
        if (first < 0)
            return std::nullopt;
        if (first < 0x80) {
            // Copying the three characters keeps the case of the hex digits: %2f stays %2f, not
            // %2F.
            if (keepReserved && keptEscaped(char(first)))
                out.append(text.mid(i, 3));
            else
                out.append(QChar(first));
            i += 3;
            continue;
        }
        const int length = sequenceLength(first);
        if (length == 0)
            return std::nullopt;
        QByteArray bytes(1, char(first));
        // For %E4%BD%A0 the lead 0xe4 gives length 3, so the escapes at i + 3 and i + 6 are read
        // and i then advances by 9.
        for (int k = 1; k < length; ++k) {
            const int next = escapedByte(text, i + 3 * k);
            if (next < 0 || (next & 0xc0) != 0x80)
                return std::nullopt;
            bytes.append(char(next));
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(bytes);
        // Overlong forms such as E0 80 80 and surrogates such as ED A0 80 pass the checks above
        // and are caught here.
        if (utf8.hasError())
            return std::nullopt;
        out.append(decoded);
        i += 3 * length;
    }
    return out;
}

} // namespace

QString encodeURI(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (leftAsIs(c)) {
            out.append(QLatin1Char(c));
        } else {
            // char may be signed, which would make the shift below give a negative index; as an
            // unsigned byte 0xc3 gives 12 and 3, written %C3.
            const auto byte = static_cast<unsigned char>(c);
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[byte >> 4]));
            out.append(QLatin1Char(hex[byte & 0xf]));
        }
    }
    return out;
}

std::optional<QString> decodeURI(const QString& text)
{
    return decode(text, true);
}

QString decodeURIOrKeep(const QString& text)
{
    return decodeURI(text).value_or(text);
}

std::optional<QString> decodeURIComponent(const QString& text)
{
    return decode(text, false);
}

} // namespace UriCode
