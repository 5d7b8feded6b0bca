#include "RelayRules.h"

#include "util/JsonText.h"

#include <QSet>
#include <QStringList>

namespace {

const QString on = QStringLiteral("on");
const QString off = QStringLiteral("off");
const QString video = QStringLiteral("video");
const QString mic = QStringLiteral("mic");

// Commands that act on other participants or on what the whole room sees.
const QSet<QString> hostTypes { QStringLiteral("forceexit"), QStringLiteral("sendcmd"),
    QStringLiteral("gag"), QStringLiteral("calltheroll"), QStringLiteral("sharescreen"),
    QStringLiteral("showflexpaper"), QStringLiteral("whiteboardpdfscroller"),
    QStringLiteral("showbrowser"), QStringLiteral("closeallfile"),
    QStringLiteral("filebrowserplay"), QStringLiteral("filebrowserpause") };

QString fieldText(const QJsonObject& object, const QString& key)
{
    return JsonText::toText(object.value(key));
}

} // namespace

bool RelayRules::isHost(const QJsonObject& record)
{
    const QString role = fieldText(record, QStringLiteral("role"));
    return role == QLatin1String("3") || role == QLatin1String("4") || role == QLatin1String("5");
}

bool RelayRules::allows(const QJsonObject& sender, const QJsonObject& message, bool autoMic)
{
    if (isHost(sender))
        return true;
    if (fieldText(message, QStringLiteral("action")) == QLatin1String("changeuserfields"))
        return allowsFieldChange(sender, message, autoMic);
    return !hostTypes.contains(fieldText(message, QStringLiteral("type")));
}

bool RelayRules::allowsFieldChange(
    const QJsonObject& sender, const QJsonObject& message, bool autoMic)
{
    const QString id = fieldText(message, QStringLiteral("id"));
    if (id.isEmpty() || id != fieldText(sender, QStringLiteral("id")))
        return false;
    const QStringList keys = fieldText(message, QStringLiteral("keys")).split(QLatin1Char(','));
    const QStringList values = fieldText(message, QStringLiteral("values")).split(QLatin1Char(','));
    const bool hasFloor = fieldText(sender, video) == on || fieldText(sender, mic) == on;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key == QLatin1String("username"))
            continue;
        if (key != video && key != mic)
            return false;
        const QString value = values.value(i);
        if (value == off)
            continue;
        if (value != on || !(autoMic || hasFloor))
            return false;
    }
    return true;
}
