/*
 * Reads a participant's record in two steps: fromAddress cuts the value out of the query and
 * decodes it, and fromText collects the quoted fields and fills in missing flags. Either step
 * returns none at the first thing that does not fit.
 */
#include "JoinRecordReader.h"

#include "net/SignallingProtocol.h"

#include <QRegularExpression>

std::optional<QJsonObject> JoinRecordReader::fromAddress(const QUrl& address)
{
    // The Base64 text is appended unescaped, so "+" must stay "+".
    const QString query = address.query(QUrl::FullyEncoded);
    const QLatin1StringView key = SignallingProtocol::requestKey;
    const qsizetype at = query.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const QString value = query.mid(at + key.size()).section(QLatin1Char('&'), 0, 0);
    // Percent-decoding comes first, so "%2B" and "+" both reach the Base64 step as "+". A
    // character outside the alphabet gives no result instead of being skipped.
    const auto bytes = QByteArray::fromBase64Encoding(
        QByteArray::fromPercentEncoding(value.toLatin1()), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    return fromText(QString::fromLatin1(*bytes));
}

std::optional<QJsonObject> JoinRecordReader::fromText(const QString& record)
{
    if (!record.startsWith(QLatin1Char('{')) || !record.endsWith(QLatin1Char('}')))
        return std::nullopt;
    // Keys are bare words and a value runs to the next quote, with no escapes: {id:"7",role:"1"}
    // yields id = 7 and role = 1. If a key is repeated, the last value stays.
    static const QRegularExpression field(QStringLiteral("(\\w+):\"([^\"]*)\""));
    QJsonObject user;
    for (const QRegularExpressionMatch& match : field.globalMatch(record))
        user.insert(match.captured(1), match.captured(2));
    // A missing `id` reads as empty text, so both cases are refused here.
    if (user.value(SignallingProtocol::Key::id).toString().isEmpty())
        return std::nullopt;
    for (const QString& flag : SignallingProtocol::userFlags) {
        if (!user.contains(flag))
            user.insert(flag, SignallingProtocol::off);
    }
    return user;
}
