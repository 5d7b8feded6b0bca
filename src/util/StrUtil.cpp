/*
 * Scans texts by position without parsing them as URLs. The two link readers look for a marker
 * built from the key and move on past unsuitable matches; the number reader takes a prefix. All
 * three give nullopt when nothing fits.
 */
#include "util/StrUtil.h"

std::optional<QString> StrUtil::GetQueryString(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    const QString needle = key + QLatin1Char('=');
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(needle, from);
        if (at < 0)
            return std::nullopt;
        // In "?userid=7&id=9" the key id first matches inside userid, after "r", and is passed
        // over; the second match follows "&" and gives "9".
        if (at == 0 || text[at - 1] == QLatin1Char('&') || text[at - 1] == QLatin1Char('?')) {
            const qsizetype start = at + needle.size();
            const qsizetype end = text.indexOf(QLatin1Char('&'), start);
            // A length of -1 makes mid take the rest of the text.
            return text.mid(start, end < 0 ? -1 : end - start);
        }
        from = at + 1;
    }
}

std::optional<QString> StrUtil::GetOneThinkString(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    const QString needle = QLatin1Char('/') + key + QLatin1Char('/');
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(needle, from);
        if (at < 0)
            return std::nullopt;
        const qsizetype start = at + needle.size();
        const qsizetype slash = text.indexOf(QLatin1Char('/'), start);
        // "/id/42/x" gives "42"; an empty segment, as in "/id//", is skipped and the search goes
        // on.
        if (slash > start)
            return text.mid(start, slash - start);
        if (slash < 0) {
            // With no further slash, "/id/42.html" gives "42" and "/id/4.2.html" gives "4.2";
            // "/id/42" has no dot after the key and yields nothing.
            const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
            if (dot > start)
                return text.mid(start, dot - start);
        }
        from = at + 1;
    }
}

std::optional<qint64> StrUtil::leadingInteger(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype signAt = at;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        ++at;
    const qsizetype digitsAt = at;
    // Counts and roles are short; more digits than fit are not a count.
    while (at < text.size() && at - digitsAt < 18 && text[at] >= QLatin1Char('0')
        && text[at] <= QLatin1Char('9'))
        ++at;
    // A sign with no digit after it is not a number.
    if (at == digitsAt)
        return std::nullopt;
    // At most 18 digits were taken, which always fit in a qint64, so the conversion cannot
    // overflow.
    return text.mid(signAt, at - signAt).toLongLong();
}
