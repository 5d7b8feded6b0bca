/*
 * Checks and converts the values that an entry address carries before they are stored in a visit.
 */
#include "classroom/RoomVisit.h"

#include "util/OutsideAddress.h"
#include "util/StrUtil.h"

QString RoomVisit::clientRole(const QString& carriedRole)
{
    const std::optional<qint64> number = StrUtil::leadingInteger(carriedRole);
    if (!number || *number < 0 || *number > 4)
        return QStringLiteral("1");
    // The scale is reversed: 0 gives "5" and 4 gives "1".
    return QString::number(5 - *number);
}

std::optional<QString> RoomVisit::webAddress(const QString& address)
{
    if (OutsideAddress::isWebAddress(address))
        return address;
    return std::nullopt;
}
