#include "classroom/SharingParameters.h"

#include "model/App.h"
#include "model/User.h"
#include "net/HttpService.h"
#include "util/JsonAnswer.h"

#include <QUrl>
#include <QUrlQuery>

QString SharingParameters::address()
{
    QUrl url(App::httpservice.get());
    QUrlQuery query(url);
    // Form-encoded, as every request to the meeting server is: a "+" left as it is would
    // read as a blank there.
    const auto add = [&query](const QString& key, const QString& value) {
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("action"), QStringLiteral("getsharescreenparameter"));
    // The server files shared screens under this zone.
    add(QStringLiteral("zone"), QStringLiteral("127.0.0.1"));
    add(QStringLiteral("room"), User::room.get());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QJsonObject> SharingParameters::read(const QByteArray& answer)
{
    const std::optional<QJsonValue> body = JsonAnswer::meetingBody(answer);
    if (!body || !body->isString() || body->toString().isEmpty())
        return std::nullopt;
    // The body is a string that holds JSON of its own, so it is parsed a second time and must give
    // an object.
    const std::optional<QJsonValue> message = JsonAnswer::readMeeting(body->toString().toUtf8());
    if (!message || !message->isObject())
        return std::nullopt;
    return message->toObject();
}

void SharingParameters::request(QObject* context, std::function<void(const QJsonObject&)> done)
{
    HttpService::getBytes(
        QUrl(address()), context, [done = std::move(done)](std::optional<QByteArray> answer) {
            // A failed request ends silently, as does an unreadable answer; a caller must not wait
            // for done.
            if (!answer)
                return;
            if (const std::optional<QJsonObject> message = read(*answer))
                done(*message);
        });
}
