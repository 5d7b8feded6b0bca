/*
 * Turns the invocation arguments into the values for entering a room. linkText reduces them to the
 * link, kind picks the case from its action, and parse reads the remaining keys; kind and parse
 * both expect the text that linkText returned.
 */
#include "app/InvocationLink.h"

#include "util/Base64.h"
#include "util/StrUtil.h"
#include "util/UriCode.h"

namespace {
const QString gotomeeting = QStringLiteral("gotomeeting");
}

QString InvocationLink::linkText(const QStringList& arguments)
{
    // Joined and then cut, the list leaves the first argument up to its own first comma: "a,b" and
    // "c" join to "a,b,c", which leaves "a".
    QString text = arguments.join(QLatin1Char(','));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text.truncate(comma);
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text.insert(scheme + 3, QLatin1Char('&'));
    return text;
}

InvocationLink::Kind InvocationLink::kind(const QString& linkText)
{
    const std::optional<QString> action
        = StrUtil::GetQueryString(linkText, QStringLiteral("action"));
    if (!action)
        return Kind::Exit;
    return *action == gotomeeting ? Kind::Enter : Kind::Ignore;
}

std::optional<InvocationLink> InvocationLink::parse(const QString& linkText)
{
    const auto key = [&](const char* name) {
        return StrUtil::GetQueryString(linkText, QString::fromLatin1(name));
    };
    const std::optional<QString> id = key("id");
    const std::optional<QString> usernameText = key("username");
    const std::optional<QString> role = key("role");
    const std::optional<QString> titleText = key("title");
    const std::optional<QString> room = key("room");
    // role is left out of this test: a link without it is still accepted and is mapped from an
    // empty string below.
    if (!id || !usernameText || !titleText || !room)
        return std::nullopt;
    // The title is decoded only to reject a link whose title is unreadable; its text is not kept.
    const std::optional<QString> username = Base64::decode(*usernameText);
    if (!username || !Base64::decode(*titleText))
        return std::nullopt;

    InvocationLink link;
    link.visit.userid = *id;
    link.visit.username = *username;
    link.visit.role = RoomVisit::clientRole(role.value_or(QString()));
    link.visit.room = *room;
    // Optional: when either decoding fails, returnAddress keeps its initial value and the entry
    // goes on.
    if (const std::optional<QString> redirect = key("redirecturl")) {
        if (const std::optional<QString> encoded = Base64::decode(*redirect)) {
            if (const std::optional<QString> address = UriCode::decodeURIComponent(*encoded))
                link.visit.returnAddress = RoomVisit::webAddress(*address);
        }
    }
    link.maxnum = key("maxnum");
    return link;
}
