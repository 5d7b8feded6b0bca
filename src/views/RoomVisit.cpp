/*
 * Translates the role and address that a visit carries into the forms the client uses.
 */
#include "views/RoomVisit.h"

#include "util/StrUtil.h"

#include <QUrl>

QString RoomVisit::clientRole(const QString& carriedRole)
{
    const std::optional<qint64> number = StrUtil::leadingInteger(carriedRole);
    if (!number || *number < 0 || *number > 4)
        return QStringLiteral("1");
    // Reverses the scale: 0 becomes "5", 1 becomes "4" and 4 becomes "1", the same as the
    // fallback.
    return QString::number(5 - *number);
}

std::optional<QString> RoomVisit::webAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return address;
    return std::nullopt;
}
