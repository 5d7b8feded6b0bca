#include "classroom/MessageDispatcher.h"

#include "classroom/ClassroomShell.h"
#include "model/App.h"
#include "model/ICommunication.h"
#include "model/Role.h"
#include "model/User.h"
#include "util/JsonText.h"
#include "util/OutsideAddress.h"
#include "util/UriCode.h"

#include <QJsonDocument>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <cmath>
#include <optional>

namespace {

namespace Action {
const QString publicMsg = QStringLiteral("public_msg");
const QString chatHistory = QStringLiteral("chathistory");
const QString getUsers = QStringLiteral("get_users");
const QString joined = QStringLiteral("joined");
const QString exit = QStringLiteral("exit");
const QString changeUserFields = QStringLiteral("changeuserfields");
const QString privateMsg = QStringLiteral("priavte_msg");
const QString broadcast = QStringLiteral("broadcast");
const QString start = QStringLiteral("start");
const QString changeRole = QStringLiteral("changerole");
} // namespace Action

namespace Type {
const QString forceExit = QStringLiteral("forceexit");
const QString showBrowser = QStringLiteral("showbrowser");
const QString closeAllFile = QStringLiteral("closeallfile");
const QString fileBrowserPlay = QStringLiteral("filebrowserplay");
const QString fileBrowserPause = QStringLiteral("filebrowserpause");
const QString shareScreen = QStringLiteral("sharescreen");
const QString callTheRoll = QStringLiteral("calltheroll");
const QString hand = QStringLiteral("hand");
const QString whiteboardPage = QStringLiteral("whiteboardpage");
const QString sendCmd = QStringLiteral("sendcmd");
const QString gag = QStringLiteral("gag");
const QSet<QString> whiteboardTypes {
    QStringLiteral("whiteboardLine"),
    QStringLiteral("whiteboardText"),
    QStringLiteral("whiteboardRectang"),
    QStringLiteral("whiteboardCycle"),
    QStringLiteral("whiteboardEllipse"),
    QStringLiteral("whiteboardImage"),
    QStringLiteral("whiteboarddrag"),
    QStringLiteral("whiteboardremove"),
    QStringLiteral("whiteboardclear"),
    QStringLiteral("whiteboardArrow"),
    QStringLiteral("whiteboardStraightLine"),
    QStringLiteral("whiteboardpdfscroller"),
    QStringLiteral("showflexpaper"),
};
} // namespace Type

namespace Word {
const QString on = QStringLiteral("on");
const QString off = QStringLiteral("off");
const QString video = QStringLiteral("video");
const QString mic = QStringLiteral("mic");
const QString whiteboard = QStringLiteral("whiteboard");
const QString openCamera = QStringLiteral("opencamera");
const QString closeCamera = QStringLiteral("closecamera");
const QString openMic = QStringLiteral("openmic");
const QString closeMic = QStringLiteral("closemic");
} // namespace Word

const QString secondLoginText = QStringLiteral("你的账号异地登陆,你被挤下线");
const QString newRoleText = QStringLiteral("你现在的身份是：");

// Identity fields: a peer's field change must not move this visit to another id,
// account or room, nor re-key an entry of the lists.
const QSet<QString> identityFields { QStringLiteral("id"), QStringLiteral("userid"),
    QStringLiteral("room") };

QString text(const QJsonValue& value)
{
    return JsonText::toText(value);
}

bool isOwn(const QString& id)
{
    return id == User::id.get();
}

std::optional<QJsonValue> decodeInner(const QJsonValue& field)
{
    if (!field.isString())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(field.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// A field that holds an array as a JSON text.
std::optional<QJsonArray> innerArray(const QJsonValue& field)
{
    const std::optional<QJsonValue> decoded = decodeInner(field);
    if (!decoded || !decoded->isArray())
        return std::nullopt;
    return decoded->toArray();
}

// A roll call's seconds: a whole number, 0 for anything that is not a positive number.
int wholeSeconds(const QJsonValue& value)
{
    double seconds = 0;
    if (value.isDouble()) {
        seconds = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        seconds = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            seconds = 0;
    }
    if (!(seconds > 0))
        return 0;
    if (seconds >= double(INT_MAX))
        return INT_MAX;
    return int(std::trunc(seconds));
}

RecordPtr userRecord(QJsonObject fields)
{
    const QJsonValue name = fields.value(QStringLiteral("username"));
    if (name.isString())
        fields.insert(QStringLiteral("username"), UriCode::decodeURIOrKeep(name.toString()));
    return std::make_shared<Record>(std::move(fields));
}

bool hasDeviceOn(const QJsonObject& fields)
{
    return fields.value(Word::video).toString() == Word::on
        || fields.value(Word::mic).toString() == Word::on;
}

} // namespace

MessageDispatcher::MessageDispatcher(ClassroomShell& shell, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
    , m_session(this)
{
    connect(
        &m_session, &SignallingSession::opening, this, &MessageDispatcher::removePublisherIfAny);
    connect(&m_session, &SignallingSession::message, this, &MessageDispatcher::parsemessage);
}

void MessageDispatcher::parsemessage(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    dispatch(document.object());
}

void MessageDispatcher::dispatch(const QJsonObject& message)
{
    const QString action = message.value(QStringLiteral("action")).toString();
    if (action == Action::publicMsg)
        publicMessage(message);
    else if (action == Action::chatHistory)
        chatHistory(message);
    else if (action == Action::getUsers)
        addUsers(message);
    else if (action == Action::joined)
        joinUsers(message);
    else if (action == Action::exit)
        removeUsers(message);
    else if (action == Action::changeUserFields)
        changeUserFields(message);
    else if (action == Action::privateMsg)
        dispatchPrivate(message);
    else if (action == Action::broadcast)
        dispatchBroadcast(message);
}

void MessageDispatcher::dispatchPrivate(const QJsonObject& message)
{
    const QJsonValue type = message.value(QStringLiteral("type"));
    if (type.isUndefined() || type.isNull()) {
        if (ICommunication* chat = m_shell.chat())
            chat->setMessage(message);
        return;
    }
    if (type.toString() != Type::forceExit)
        return;
    const QJsonObject touser = message.value(QStringLiteral("touser")).toObject();
    if (isOwn(text(touser.value(QStringLiteral("userid")))))
        m_shell.openForceExit();
}

void MessageDispatcher::dispatchBroadcast(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    const bool own = isOwn(text(message.value(QStringLiteral("id"))));
    if (type == Type::showBrowser) {
        m_shell.openbrowser(text(message.value(QStringLiteral("title"))),
            text(message.value(QStringLiteral("url"))));
    } else if (type == Type::closeAllFile) {
        closeAllFiles();
    } else if (type == Type::fileBrowserPlay || type == Type::fileBrowserPause) {
        if (!own)
            sharedMediaCommand(message);
    } else if (type == Type::shareScreen) {
        shareScreen(message);
    } else if (type == Type::callTheRoll) {
        callTheRoll(message);
    } else if (type == Type::hand) {
        raiseHand(message);
    } else if (type == Type::whiteboardPage) {
        if (!own)
            toWhiteboard(message);
    } else if (Type::whiteboardTypes.contains(type)) {
        toWhiteboard(message);
    } else if (type == Type::sendCmd) {
        changeRole(message);
    } else if (type == Type::gag) {
        gag(message);
    }
}

void MessageDispatcher::publicMessage(const QJsonObject& message)
{
    const std::optional<QJsonArray> records = innerArray(message.value(QStringLiteral("data")));
    ICommunication* chat = m_shell.chat();
    if (!records || !chat)
        return;
    for (const QJsonValue& record : *records) {
        if (!record.isObject())
            return;
        chat->setMessage(record.toObject());
    }
}

void MessageDispatcher::chatHistory(const QJsonObject& message)
{
    const std::optional<QJsonArray> records = innerArray(message.value(QStringLiteral("data")));
    ICommunication* chat = m_shell.chat();
    if (!records || !chat)
        return;
    chat->setMessage({ { QStringLiteral("action"), Action::chatHistory },
        { QStringLiteral("data"), *records } });
}

void MessageDispatcher::addUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(QStringLiteral("users")));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        if (App::userlist().contains(text(fields.value(QStringLiteral("id")))))
            continue;
        const RecordPtr record = userRecord(fields);
        App::userlist().append(record);
        if (hasDeviceOn(fields))
            addVideo(record);
        if (fields.value(QStringLiteral("sharescreen")).toString() == Word::on) {
            m_shell.selectNavItem(2);
            m_shell.navchangeHandler(2);
        }
    }
}

void MessageDispatcher::joinUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(QStringLiteral("users")));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        const QString id = text(fields.value(QStringLiteral("id")));
        if (App::userlist().contains(id))
            continue;
        // A record without an account id is no second login, even when this visit's
        // account id happens to be empty too.
        const QString account = text(fields.value(QStringLiteral("userid")));
        if (!account.isEmpty() && account == User::userid.get() && !isOwn(id)) {
            secondLogin();
            return;
        }
        App::userlist().append(userRecord(fields));
    }
}

void MessageDispatcher::removeUsers(const QJsonObject& message)
{
    const std::optional<QJsonArray> users = innerArray(message.value(QStringLiteral("users")));
    if (!users)
        return;
    for (const QJsonValue& value : *users) {
        if (!value.isObject())
            return;
        const QJsonObject fields = value.toObject();
        const QString id = text(fields.value(QStringLiteral("id")));
        const RecordPtr entry = App::userlist().find(id);
        if (!entry)
            continue;
        if (hasDeviceOn(fields))
            removeVideo(id);
        App::userlist().remove(entry);
    }
}

void MessageDispatcher::changeUserFields(const QJsonObject& message)
{
    const QJsonValue keysValue = message.value(QStringLiteral("keys"));
    const QJsonValue valuesValue = message.value(QStringLiteral("values"));
    if (!keysValue.isString() || !valuesValue.isString())
        return;
    const QString id = text(message.value(QStringLiteral("id")));
    const bool own = isOwn(id);
    const QStringList keys = keysValue.toString().split(u',');
    const QStringList values = valuesValue.toString().split(u',');
    const RecordPtr entry = App::userlist().find(id);

    std::optional<QString> notedVideo;
    std::optional<QString> notedMic;
    if (entry) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString& key = keys.at(i);
            const std::optional<QString> value
                = i < values.size() ? std::optional(values.at(i)) : std::nullopt;
            if (key != QStringLiteral("id"))
                entry->set(key, value ? QJsonValue(*value) : QJsonValue());
            if (own && !identityFields.contains(key)) {
                FieldBase* field = User::registry().find(key);
                if (field && field->textValue())
                    field->setText(value.value_or(QString()));
            }
            if (key == Word::video)
                notedVideo = value;
            else if (key == Word::mic)
                notedMic = value;
        }
        App::userlist().refresh(entry);
    }

    if (keysValue.toString() == Word::whiteboard) {
        if (own) {
            if (ICommunication* whiteboard = m_shell.whiteboardView())
                whiteboard->setMessage(message);
        }
        return;
    }
    if (!entry || (!notedVideo && !notedMic))
        return;

    // The entry's flags already hold this message's values.
    const bool videoOff = entry->text(Word::video) == Word::off;
    const bool micOff = entry->text(Word::mic) == Word::off;
    const bool videoTurnsOn = notedVideo == Word::on;
    const bool micTurnsOn = notedMic == Word::on;
    if (videoTurnsOn && micTurnsOn) {
        if (own) {
            grantDevices(true, true);
            m_shell.stopHandCountdown();
            m_shell.showFloorIcons(true);
        }
        addVideo(entry);
    } else if (videoTurnsOn || micTurnsOn) {
        const bool otherOff = videoTurnsOn ? micOff : videoOff;
        if (otherOff) {
            if (own)
                grantDevices(videoTurnsOn, micTurnsOn);
            addVideo(entry);
        } else if (own && m_shell.hasPublisher()) {
            m_shell.communion(videoTurnsOn ? Word::openCamera : Word::openMic);
        }
    }

    const bool videoTurnsOff = notedVideo == Word::off;
    const bool micTurnsOff = notedMic == Word::off;
    if (videoTurnsOff && micTurnsOff) {
        if (own) {
            removePublisherIfAny();
            m_shell.showFloorIcons(false);
        }
        removeVideo(id);
    } else if (videoTurnsOff || micTurnsOff) {
        const bool otherOff = videoTurnsOff ? micOff : videoOff;
        if (otherOff) {
            if (own)
                removePublisherIfAny();
            removeVideo(id);
        } else if (own && m_shell.hasPublisher()) {
            m_shell.communion(videoTurnsOff ? Word::closeCamera : Word::closeMic);
        }
    }
}

// A grant that repeats the participant's state attaches the devices to the running
// publisher instead of starting a second one for the same stream.
void MessageDispatcher::grantDevices(bool camera, bool microphone)
{
    if (!m_shell.hasPublisher()) {
        m_shell.createPublisher(videoSettings(camera), audioSettings(microphone));
        return;
    }
    if (camera)
        m_shell.communion(Word::openCamera);
    if (microphone)
        m_shell.communion(Word::openMic);
}

void MessageDispatcher::removePublisherIfAny()
{
    if (m_shell.hasPublisher())
        m_shell.removePublisher();
}

// Entries are added only when absent, so a participant is listed at most once and its
// first entry is also its last.
void MessageDispatcher::addVideo(const RecordPtr& record)
{
    if (!App::uservideos().contains(record->id()))
        App::uservideos().append(record);
}

void MessageDispatcher::removeVideo(const QString& id)
{
    if (const RecordPtr entry = App::uservideos().find(id))
        App::uservideos().remove(entry);
}

QJsonObject MessageDispatcher::videoSettings(bool publish)
{
    const QString size = App::resolution;
    return {
        { QStringLiteral("video"), true },
        { QStringLiteral("publish"), publish },
        { QStringLiteral("device_index"), App::cameraindex.get() },
        { QStringLiteral("device_name"), QStringLiteral("camera") },
        { QStringLiteral("size"), size },
        { QStringLiteral("fps"), App::fps.get() },
        { QStringLiteral("keyFrameInterval"), App::keyFrameInterval.get() },
        { QStringLiteral("videoquality"), App::videoquality.get() },
        { QStringLiteral("bitrate"),
            App::getVideoBandWidthByWidth(size.section(u'x', 0, 0).toInt()) },
    };
}

QJsonObject MessageDispatcher::audioSettings(bool publish)
{
    return {
        { QStringLiteral("audio"), true },
        { QStringLiteral("publish"), publish },
        { QStringLiteral("device_index"), App::micindex.get() },
        { QStringLiteral("device_name"), QStringLiteral("mic") },
        { QStringLiteral("encodeQuality"), App::encodeQuality.get() },
    };
}

void MessageDispatcher::shareScreen(const QJsonObject& message)
{
    const QJsonValue status = message.value(QStringLiteral("status"));
    ICommunication* view = m_shell.shareScreenView();
    m_shell.selectNavItem(2);
    m_shell.selectTab(2);
    if (view) {
        view->setMessage(message);
        if (text(status) == Word::off) {
            m_shell.selectNavItem(1);
            m_shell.selectTab(1);
        }
    } else {
        // The tab is being built; its view takes the message once it stands.
        QTimer::singleShot(shareScreenDelayMs, this, [this, message] {
            if (ICommunication* built = m_shell.shareScreenView())
                built->setMessage(message);
        });
    }

    const QString id = text(message.value(QStringLiteral("id")));
    if (const RecordPtr entry = App::userlist().find(id)) {
        entry->set(QStringLiteral("sharescreen"), status);
        App::userlist().refresh(entry);
        if (isOwn(id))
            User::sharescreen = text(status);
    }
}

void MessageDispatcher::callTheRoll(const QJsonObject& message)
{
    App::calltherolltime = wholeSeconds(message.value(QStringLiteral("second")));
    m_shell.showCallTheRollPane();
    const QJsonValue fromid = message.value(QStringLiteral("fromid"));
    QTimer::singleShot(callTheRollDelayMs, this, [this, fromid] {
        if (ICommunication* respond = m_shell.callTheRollRespond())
            respond->setMessage({ { QStringLiteral("action"), Action::start },
                { QStringLiteral("fromid"), fromid } });
    });
}

void MessageDispatcher::raiseHand(const QJsonObject& message)
{
    if (!App::handlist().contains(text(message.value(QStringLiteral("id")))))
        App::handlist().append(std::make_shared<Record>(message));
}

void MessageDispatcher::changeRole(const QJsonObject& message)
{
    const QJsonObject touser = message.value(QStringLiteral("touser")).toObject();
    const QString id = text(touser.value(QStringLiteral("id")));
    const RecordPtr entry = App::userlist().find(id);
    if (!entry)
        return;
    const QJsonValue newrole = message.value(QStringLiteral("newrole"));
    entry->set(QStringLiteral("role"), newrole);
    App::userlist().refresh(entry);
    if (!isOwn(id))
        return;
    User::role = text(newrole);
    if (const RoleRow* row = Role::getInstance().row(User::role)) {
        m_shell.alert(newRoleText + row->title);
        m_shell.communication({ { QStringLiteral("action"), Action::changeRole } });
    }
}

void MessageDispatcher::gag(const QJsonObject& message)
{
    const std::optional<QJsonArray> data = innerArray(message.value(QStringLiteral("data")));
    if (!data || data->isEmpty())
        return;
    QJsonValue user = data->first().toObject().value(QStringLiteral("user"));
    if (user.isString())
        user = decodeInner(user).value_or(QJsonValue());
    const QString id = text(user.toObject().value(QStringLiteral("id")));
    const RecordPtr entry = App::userlist().find(id);
    if (!entry)
        return;
    const QJsonValue value = message.value(QStringLiteral("value"));
    entry->set(QStringLiteral("gag"), value);
    if (isOwn(id))
        User::gag = text(value);
    App::userlist().refresh(entry);
}

void MessageDispatcher::closeAllFiles()
{
    if (!m_shell.isSharedMediaPaneVisible())
        return;
    m_shell.resetSharedMediaPlayer();
    m_shell.hideSharedMediaPane();
}

void MessageDispatcher::sharedMediaCommand(const QJsonObject& message)
{
    if (!m_shell.isSharedMediaPaneVisible())
        return;
    if (ICommunication* player = m_shell.sharedMediaPlayer())
        player->setMessage({ { QStringLiteral("action"), message.value(QStringLiteral("type")) } });
}

void MessageDispatcher::toWhiteboard(const QJsonObject& message)
{
    if (ICommunication* whiteboard = m_shell.whiteboardView())
        whiteboard->setMessage(message);
}

void MessageDispatcher::secondLogin()
{
    m_shell.alert(secondLoginText);
    // A coarse timer of this length may fire 150 ms early.
    QTimer::singleShot(secondLoginPortraitDelayMs, Qt::PreciseTimer, this, [this] {
        m_shell.dismissAlert(secondLoginText);
        m_shell.setPortrait();
        QTimer::singleShot(secondLoginExitDelayMs, this, [this] {
            // The return address came from a link or page: only a web address goes to
            // the browser.
            const QUrl address(App::redirecturl.get());
            if (OutsideAddress::isWebAddress(address))
                m_shell.openInBrowser(address);
            m_shell.exitApp();
        });
    });
}
