#include "classroom/RosterHandler.h"

#include "classroom/ClassroomShell.h"
#include "classroom/ExitHandler.h"
#include "classroom/FloorHandler.h"
#include "classroom/MessageValues.h"
#include "classroom/SharingHandler.h"
#include "classroom/WhiteboardRelay.h"
#include "classroom/WhiteboardRight.h"
#include "model/App.h"
#include "model/Role.h"
#include "model/User.h"
#include "net/SignallingProtocol.h"
#include "util/UriCode.h"

#include <QStringTokenizer>

using namespace SignallingProtocol;
using MessageValues::innerArray;
using MessageValues::isOwn;
using MessageValues::text;

namespace {

const QString newRoleText = QStringLiteral("你现在的身份是：");

// Identity fields: a peer's field change must not move this visit to another id,
// account or room, nor re-key an entry of the lists.
bool isIdentityField(QStringView key)
{
    return key == Key::id || key == Key::userid || key == Key::room;
}

// Takes the fields by value because the name is decoded in place; a name that is not a string is
// left as it came.
RecordPtr userRecord(QJsonObject fields)
{
    const QJsonValue name = fields.value(Key::username);
    if (name.isString())
        fields.insert(Key::username, UriCode::decodeURIOrKeep(name.toString()));
    return std::make_shared<Record>(std::move(fields));
}

// A peer may give a participant fields the client does not know, but only a few: every
// new key grows the record, and a message of a million keys must not hold a million.
constexpr int maxUnknownFields = 32;

bool isUserField(QStringView key)
{
    for (const FieldBase* field : User::registry().fields()) {
        if (key == QLatin1String(field->name()))
            return true;
    }
    return false;
}

// Which keys of one field change the record takes: those it holds, the participant's
// known fields, and unknown ones while it holds fewer than `maxUnknownFields` of them.
class FieldAdmission {
public:
    explicit FieldAdmission(const Record& record)
        : m_record(record)
    {
    }

    bool admits(QStringView key)
    {
        if (m_record.has(key) || isUserField(key))
            return true;
        if (m_unknown < 0)
            m_unknown = unknownHeld();
        if (m_unknown >= maxUnknownFields)
            return false;
        ++m_unknown;
        return true;
    }

private:
    // Counted at the first new key only: a change of known fields costs nothing here.
    int unknownHeld() const
    {
        int known = 0;
        for (const FieldBase* field : User::registry().fields())
            known += m_record.has(QLatin1String(field->name())) ? 1 : 0;
        return m_record.size() - known;
    }

    const Record& m_record;
    int m_unknown = -1;
};

bool hasDeviceOn(const QJsonObject& fields)
{
    return fields.value(Key::video).toString() == on || fields.value(Key::mic).toString() == on;
}

} // namespace

void RosterHandler::addUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(Key::users));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        // A malformed entry ends the whole message, but the users already added before it stay.
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        // Since each new user is appended at once, this also skips an id that is repeated within
        // the same message.
        if (App::userlist().contains(text(fields.value(Key::id))))
            continue;
        const RecordPtr record = userRecord(fields);
        App::userlist().append(record);
        // The list and the floor receive the same shared record, so a later field change on it is
        // seen by both.
        if (hasDeviceOn(fields))
            m_families.floor.addVideo(record);
        if (fields.value(Key::sharescreen).toString() == on)
            m_families.sharing.showSharedScreen();
    }
}

void RosterHandler::joinUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(Key::users));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        const QString id = text(fields.value(Key::id));
        if (App::userlist().contains(id))
            continue;
        // A record without an account id is no second login, even when this visit's
        // account id happens to be empty too.
        const QString account = text(fields.value(Key::userid));
        // The same account under another visit id means a second login. The rest of the list is
        // then left unread, and the newcomer is not added.
        if (!account.isEmpty() && account == User::userid.get() && !isOwn(id)) {
            m_families.exits.secondLogin();
            return;
        }
        App::userlist().append(userRecord(fields));
    }
}

void RosterHandler::removeUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(Key::users));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        const QString id = text(fields.value(Key::id));
        const RecordPtr entry = App::userlist().find(id);
        if (!entry)
            continue;
        // The devices are judged by the fields in the exit message, not by the stored record. The
        // video is removed while the user is still listed.
        if (hasDeviceOn(fields))
            m_families.floor.removeVideo(id);
        App::userlist().remove(entry);
    }
}

void RosterHandler::changeUserFields(const QJsonObject& message)
{
    const QJsonValue keysValue = message.value(Key::keys);
    const QJsonValue valuesValue = message.value(Key::values);
    if (!keysValue.isString() || !valuesValue.isString())
        return;
    const QString id = text(message.value(Key::id));
    const bool own = isOwn(id);
    const QString keysText = keysValue.toString();
    const QString valuesText = valuesValue.toString();
    const RecordPtr entry = App::userlist().find(id);

    std::optional<QStringView> notedVideo;
    std::optional<QStringView> notedMic;
    if (entry) {
        FieldAdmission admission(*entry);
        // Views into the message's own texts: nothing is copied that is not stored.
        const QStringTokenizer values = QStringView(valuesText).tokenize(u',');
        auto nextValue = values.begin();
        for (const QStringView key : QStringView(keysText).tokenize(u',')) {
            std::optional<QStringView> value;
            if (nextValue != values.end())
                value = *nextValue++;
            if (!admission.admits(key))
                continue;
            if (key != Key::id && value)
                entry->setText(key, *value);
            else if (key != Key::id)
                entry->set(key, QJsonValue());
            if (own && !isIdentityField(key)) {
                FieldBase* field = User::registry().find(key.toString());
                if (field && field->textValue())
                    field->setText(value ? value->toString() : QString());
            }
            if (key == Key::video)
                notedVideo = value;
            else if (key == Key::mic)
                notedMic = value;
        }
        App::userlist().refresh(entry);
    }

    if (keysText == Key::whiteboard) {
        m_families.whiteboard.changeRight(message, own);
        return;
    }
    if (entry && (notedVideo || notedMic))
        m_families.floor.changeFloor(entry, id, notedVideo, notedMic);
}

void RosterHandler::changeRole(const QJsonObject& message)
{
    const QJsonObject touser = message.value(Key::touser).toObject();
    const QString id = text(touser.value(Key::id));
    const RecordPtr entry = App::userlist().find(id);
    if (!entry)
        return;
    const QJsonValue newrole = message.value(Key::newrole);
    entry->set(Key::role, newrole);
    App::userlist().refresh(entry);
    // Another participant's role ends here; only the local participant's change touches User, the
    // whiteboard right and the shell.
    if (!isOwn(id))
        return;
    User::role = text(newrole);
    // A role change gives the role's own whiteboard right back.
    WhiteboardRight::clearOverride();
    // A role number without a row in the table is still stored, but brings no notice and no
    // message to the shell.
    if (const RoleRow* row = Role::getInstance().row(User::role)) {
        m_shell.alert(newRoleText + row->title);
        m_shell.communication({ { Key::action, Action::changeRole } });
    }
}

void RosterHandler::gag(const QJsonObject& message)
{
    const std::optional<QJsonArray> data = innerArray(message.value(Key::data));
    // Only the first element of the data is read, so one message changes one user.
    if (!data || data->isEmpty())
        return;
    // The user may come as an object or as JSON text holding one. Text that cannot be decoded
    // becomes null, which yields an empty id.
    QJsonValue user = data->first().toObject().value(Key::user);
    if (user.isString())
        user = MessageValues::decodeInner(user).value_or(QJsonValue());
    const QString id = text(user.toObject().value(Key::id));
    const RecordPtr entry = App::userlist().find(id);
    if (!entry)
        return;
    const QJsonValue value = message.value(Key::value);
    entry->set(Key::gag, value);
    // The record keeps the value as it arrived, while User holds its text form.
    if (isOwn(id))
        User::gag = text(value);
    App::userlist().refresh(entry);
}
