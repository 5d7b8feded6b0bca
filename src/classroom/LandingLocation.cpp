/*
 * Sorts a new page location into one landing action by testing for substrings, one after another.
 * Room links go to enterRoom, which fills a RoomVisit from the query; the payment tests go through
 * act, which only pairs a kind with an address. A location that matches nothing, or a room link
 * that lacks what it needs, comes back as the default value with Kind::None.
 */
#include "classroom/LandingLocation.h"

#include "util/Base64.h"
#include "util/Settings.h"
#include "util/StrUtil.h"
#include "util/UriCode.h"

namespace {

LandingLocation enterRoom(const QString& location)
{
    const auto key = [&](const char* name) {
        return StrUtil::GetQueryString(location, QString::fromLatin1(name));
    };
    LandingLocation result;
    // A missing name or title is decoded as the empty text and passes; only a failed decoding
    // stops the entry. A missing id or room does stop it.
    const std::optional<QString> username
        = UriCode::decodeURIComponent(key("username").value_or(QString()));
    const std::optional<QString> title
        = UriCode::decodeURIComponent(key("title").value_or(QString()));
    const std::optional<QString> id = key("id");
    const std::optional<QString> room = key("room");
    if (!username || !title || !id || !room)
        return result;
    result.kind = LandingLocation::Kind::EnterRoom;
    result.visit.userid = *id;
    result.visit.username = *username;
    result.visit.role = RoomVisit::clientRole(key("role").value_or(QString()));
    result.visit.room = *room;
    if (const std::optional<QString> returnurl = key("returnurl")) {
        // A return address that is not valid Base64, or not a web address, is dropped without
        // stopping the entry.
        if (const std::optional<QString> address = Base64::decode(*returnurl))
            result.visit.returnAddress = RoomVisit::webAddress(*address);
    }
    return result;
}

LandingLocation act(LandingLocation::Kind kind, const QString& address)
{
    LandingLocation result;
    result.kind = kind;
    result.address = address;
    return result;
}

} // namespace

LandingLocation LandingLocation::route(const QString& location)
{
    if (location.contains(QLatin1String("gotomeeting")))
        return enterRoom(location);
    if (location.contains(QLatin1String("weixin://"))
        || location.contains(QLatin1String("alipays://")))
        return act(Kind::OpenAppAndGoHome, location);
    if (location.contains(QLatin1String("pay.php")))
        return act(Kind::OpenBrowserAndGoBack, location + QLatin1String("&from=ios"));
    const QString wechatPay = Settings::wechatPayHost;
    // Every text contains the empty text, so without the emptiness test an unset host would claim
    // every location that gets this far.
    if (!wechatPay.isEmpty() && location.contains(wechatPay)) {
        const std::optional<QString> back
            = StrUtil::GetQueryString(location, QStringLiteral("redirect_url"));
        if (!back)
            return {};
        return act(Kind::LoadLater, *back + QLatin1String("?paying=true"));
    }
    const QString alipay = Settings::alipayHost;
    if (!alipay.isEmpty() && location.contains(alipay + QLatin1String("old")))
        return act(Kind::OpenBrowser, location);
    return {};
}
