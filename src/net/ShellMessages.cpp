/*
 * Turns the local participant's state into signalling texts and sends them on the current channel.
 * The builders read User when called, so a text keeps the values of that moment even if it is sent
 * later. Some go through orderedObject, which fixes the member order, and the others through
 * QJsonDocument. Building and sending are separate steps, and only send touches the channel.
 */
#include "net/ShellMessages.h"

#include "model/App.h"
#include "model/User.h"
#include "net/SignallingProtocol.h"
#include "util/UriCode.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>
#include <utility>

namespace ShellMessages {
namespace {

using namespace SignallingProtocol;

using Member = std::pair<const char*, QString>;

// An object literal with the members in the given order and no blanks.
QString orderedObject(std::initializer_list<Member> members)
{
    // QJsonObject sorts its members by key, so a fixed order has to be written by hand.
    QString out = QStringLiteral("{");
    for (const auto& [name, value] : members) {
        // A size above 1 means a member already follows the opening brace, so a comma is due.
        if (out.size() > 1)
            out += u',';
        out += jsonString(QString::fromLatin1(name)) + u':' + jsonString(value);
    }
    return out + u'}';
}

} // namespace

QString jsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\b':
            out += QStringLiteral("\\b");
            break;
        case u'\f':
            out += QStringLiteral("\\f");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

bool send(const QString& text)
{
    SignallingChannel* channel = App::im;
    // True means that the text was handed to an open channel, not that the room has received it.
    if (!channel || !channel->isOpen())
        return false;
    channel->send(text);
    return true;
}

QString floorRequest(bool on)
{
    const QString& value = on ? SignallingProtocol::on : SignallingProtocol::off;
    // Keys and values are matched by position, so the one value is written twice, once for video
    // and once for mic.
    return orderedObject({
        { "action", Action::changeUserFields },
        { "keys", Key::video + u',' + Key::mic },
        { "values", value + u',' + value },
        { "id", User::id },
        { "username", User::username },
        { "room", User::room },
    });
}

QString handMessage()
{
    return orderedObject({
        { "action", Action::broadcast },
        { "type", Type::hand },
        { "id", User::id },
        { "username", User::username },
        { "room", User::room },
    });
}

QString nicknameChange(const QString& newName)
{
    QString sendable = newName;
    // With a plain comma, the name "a,b" would split into two values for the single key; it is
    // sent as "a，b".
    sendable.replace(u',', u'，');
    const QJsonObject message {
        { Key::action, Action::changeUserFields },
        { Key::id, User::id.get() },
        { Key::name, User::username.get() },
        { Key::room, User::room.get() },
        { Key::role, User::role.get() },
        { Key::keys, Key::username },
        { Key::values, sendable },
    };
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QString chatDate(const QDateTime& when)
{
    const QDate day = when.date();
    const QTime time = when.time();
    // The numbers are not padded: the fifth of March at 09:07:02 ends in "-3-5 9:7:2".
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

QString publicMessage(const QString& body, const QDateTime& when)
{
    return orderedObject({
        { "action", Action::publicMsg },
        { "userid", User::id },
        { "username", UriCode::encodeURI(User::username) },
        { "message", UriCode::encodeURI(body) },
        { "date", chatDate(when) },
        { "datetime", QString::number(when.toMSecsSinceEpoch()) },
    });
}

QString privateMessage(const QString& body, const QString& target, const QDateTime& when)
{
    const QJsonObject message {
        { Key::touser, QJsonObject { { Key::userid, target } } },
        { Key::action, Action::privateMsg },
        { Key::userid, User::id.get() },
        { Key::username, UriCode::encodeURI(User::username) },
        { Key::room, User::room.get() },
        { Key::message, UriCode::encodeURI(body) },
        { Key::date, chatDate(when) },
        { Key::datetime, qint64(when.toMSecsSinceEpoch()) },
    };
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QString rollCallAnswer(const QString& fromid)
{
    const QJsonObject message {
        { Key::action, Action::privateMsg },
        { Key::touser, QJsonObject { { Key::userid, fromid } } },
        { Key::id, User::id.get() },
        { Key::username, User::username.get() },
        { Key::room, User::room.get() },
        { Key::role, User::role.get() },
        { Key::type, Type::callTheRollRespond },
    };
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

} // namespace ShellMessages
