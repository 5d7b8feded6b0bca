#include "RelayRules.h"

#include "net/SignallingProtocol.h"
#include "util/JsonText.h"

#include <QSet>
#include <QStringList>

using namespace SignallingProtocol;

namespace {

// Commands that act on other participants or on what the whole room sees; the
// whiteboard's documents and scrolling are the host's.
const QSet<QString> hostTypes { Type::forceExit, Type::sendCmd, Type::gag, Type::callTheRoll,
    Type::shareScreen, Whiteboard::Type::showflexpaper, Whiteboard::Type::pdfscroller,
    Type::showBrowser, Type::closeAllFile, Type::fileBrowserPlay, Type::fileBrowserPause };

QString fieldText(const QJsonObject& object, const QString& key)
{
    return JsonText::toText(object.value(key));
}

// The whiteboard's drawing and paging, which need the right to draw.
bool isWhiteboardChange(const QString& type)
{
    return type == Whiteboard::Type::page
        || std::find(Type::whiteboardDrawing.begin(), Type::whiteboardDrawing.end(), type)
        != Type::whiteboardDrawing.end();
}

// Besides a host role, a participant draws while the room's record of it holds the
// host's grant of the whiteboard.
bool grantedTheWhiteboard(const QJsonObject& sender)
{
    const QString grant = fieldText(sender, Key::whiteboard);
    return !grant.isEmpty() && grant != off;
}

} // namespace

bool RelayRules::isHost(const QJsonObject& record)
{
    const QString role = fieldText(record, Key::role);
    return role == QLatin1String("3") || role == QLatin1String("4") || role == QLatin1String("5");
}

bool RelayRules::allows(const QJsonObject& sender, const QJsonObject& message, bool autoMic)
{
    if (isHost(sender))
        return true;
    if (fieldText(message, Key::action) == Action::changeUserFields)
        return allowsFieldChange(sender, message, autoMic);
    const QString type = fieldText(message, Key::type);
    if (isWhiteboardChange(type) && !hostTypes.contains(type))
        return grantedTheWhiteboard(sender);
    return !hostTypes.contains(type);
}

// All or nothing: one refused field refuses the whole message.
bool RelayRules::allowsFieldChange(
    const QJsonObject& sender, const QJsonObject& message, bool autoMic)
{
    const QString id = fieldText(message, Key::id);
    // The empty check is needed because two missing ids would otherwise count as equal.
    if (id.isEmpty() || id != fieldText(sender, Key::id))
        return false;
    // Keys and values are paired by position. Empty text splits into one empty key, which is
    // refused below.
    const QStringList keys = fieldText(message, Key::keys).split(QLatin1Char(','));
    const QStringList values = fieldText(message, Key::values).split(QLatin1Char(','));
    // Taken from the sender's record, not from the message: with either device already on, the
    // other may be switched on too.
    const bool hasFloor = fieldText(sender, Key::video) == on || fieldText(sender, Key::mic) == on;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key == Key::username)
            continue;
        if (key != Key::video && key != Key::mic)
            return false;
        // value(i) gives empty text when there are fewer values than keys; that is neither on nor
        // off, so it is refused.
        const QString value = values.value(i);
        if (value == off)
            continue;
        // Switching off is open to everyone. With `autoMic` false and both devices off, the keys
        // "video,mic" with "off,on" fail at the microphone.
        if (value != on || !(autoMic || hasFloor))
            return false;
    }
    return true;
}
