#include "net/JoinRecord.h"

#include "model/App.h"
#include "model/User.h"
#include "net/SignallingProtocol.h"
#include "util/Base64.h"
#include "util/Settings.h"
#include "util/UriCode.h"

#include <QStringList>

namespace {

// The values come from links, settings and peers; escaping quotes and reverse solidi
// and dropping control characters keeps any of them from closing its string and
// adding fields. Ordinary values pass unchanged.
QString plain(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        out += c;
    }
    return out;
}

} // namespace

namespace JoinRecord {

QString text()
{
    using namespace SignallingProtocol::JoinField;
    const QList<std::pair<QLatin1StringView, QString>> fields {
        { id, plain(User::id) },
        { userid, plain(User::userid) },
        { rid, QStringLiteral("1") },
        { roomid, plain(User::room) },
        { token, plain(Settings::token) },
        { username, UriCode::encodeURI(User::username) },
        { avatar, QStringLiteral("avatar") },
        { sex, QStringLiteral("1") },
        { role, plain(User::role) },
        { ip, plain(Settings::joinip) },
        { server, QStringLiteral("127.0.0.1") },
        { video, plain(User::video) },
        { mic, plain(User::mic) },
        { whiteboard, plain(User::whiteboard) },
    };
    QStringList parts;
    for (const auto& [key, value] : fields)
        parts.append(key + QStringLiteral(":\"") + value + u'"');
    return u'{' + parts.join(u',') + u'}';
}

QString address()
{
    return App::imurl.get() + Base64::encode(text());
}

} // namespace JoinRecord
