/*
 * Builds the table of role rights and answers whether the local participant holds one of them.
 * Lookups go by position in the table, so the rows must stay in the order of their role numbers.
 */
#include "model/Role.h"

#include "model/User.h"

namespace {
const QString staffRights = QStringLiteral(
    "video,whiteboard,sharescreen,file,calltheroll,practise,research,gaopaiyi,hand,profile");
}

Role::Role()
    : items(builtInRows())
{
}

void Role::restoreDefaults()
{
    items = builtInRows();
}

QList<RoleRow> Role::builtInRows()
{
    return {
        { 1, QStringLiteral("游客"), QString("") },
        { 2, QStringLiteral("参会者"), QStringLiteral("hand") },
        { 3, QStringLiteral("主持人助理"), staffRights },
        { 4, QStringLiteral("主持人"), staffRights + QStringLiteral(",sendcmd") },
        { 5, QStringLiteral("管理员"), staffRights + QStringLiteral(",sendcmd") },
    };
}

Role& Role::getInstance()
{
    static Role instance;
    return instance;
}

RoleRow* Role::row(const QString& role)
{
    bool ok = false;
    const int number = role.toInt(&ok);
    if (!ok || number < 1 || number > items.size())
        return nullptr;
    // "3" gives items[2]. The pointer leads into the list itself and holds only until the list is
    // replaced or resized.
    return &items[number - 1];
}

bool Role::hasRight(const QString& right)
{
    // A role text that names no row holds no right.
    const RoleRow* row = getInstance().row(User::role);
    return row && row->roles.contains(right);
}
