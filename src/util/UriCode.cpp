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

int hexValue(char16_t u)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The byte of the escape at `at`, or -1 when there is no well-formed escape there.
int escapedByte(QStringView text, qsizetype at)
{
    if (at + 2 >= text.size() || text[at] != u'%')
        return -1;
    const int high = hexValue(text[at + 1].unicode());
    const int low = hexValue(text[at + 2].unicode());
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
    // A run of escaped UTF-8 sequences is gathered and decoded in one go: one decoder
    // per character made a peer's megabyte of Chinese text cost a tenth of a second.
    QByteArray bytes(text.size() / 3 + 1, Qt::Uninitialized);
    char* const run = bytes.data();
    qsizetype gathered = 0;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const auto flush = [&] {
        if (gathered == 0)
            return true;
        out.append(utf8(QByteArrayView(run, gathered)));
        gathered = 0;
        return !utf8.hasError();
    };
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        if (view[i] != u'%') {
            if (!flush())
                return std::nullopt;
            // The plain stretch up to the next escape goes in at once.
            qsizetype end = text.indexOf(u'%', i);
            if (end < 0)
                end = view.size();
            out.append(view.sliced(i, end - i));
            i = end;
            continue;
        }
        const int first = escapedByte(view, i);
        if (first < 0)
            return std::nullopt;
        if (first < 0x80) {
            if (!flush())
                return std::nullopt;
            if (keepReserved && keptEscaped(char(first)))
                out.append(view.sliced(i, 3));
            else
                out.append(QChar(first));
            i += 3;
            continue;
        }
        const int length = sequenceLength(first);
        if (length == 0)
            return std::nullopt;
        run[gathered++] = char(first);
        for (int k = 1; k < length; ++k) {
            const int next = escapedByte(view, i + 3 * k);
            if (next < 0 || (next & 0xc0) != 0x80)
                return std::nullopt;
            run[gathered++] = char(next);
        }
        i += 3 * length;
    }
    if (!flush())
        return std::nullopt;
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
