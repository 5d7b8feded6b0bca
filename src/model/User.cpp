/*
 * Makes the field registry and the ids a participant starts with.
 */
#include "model/User.h"

#include <QDateTime>
#include <QRandomGenerator>

FieldRegistry& User::registry()
{
    static FieldRegistry registry("User");
    return registry;
}

QString User::defaultId()
{
    // The upper bound is exclusive: numbers run from 100 to 1000.
    return QStringLiteral("user") + QString::number(QRandomGenerator::global()->bounded(100, 1001));
}

QString User::defaultUserId()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}
