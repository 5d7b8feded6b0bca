#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>

// Every literal of the signalling channel, for the client and for the local room: the
// actions, the types of broadcasts and private messages, the members of the messages,
// the flag values and the join record's field names. "priavte_msg" is spelt as the
// room's server spells it.
namespace SignallingProtocol {

namespace Action {
inline const QString publicMsg = QStringLiteral("public_msg");
inline const QString chatHistory = QStringLiteral("chathistory");
inline const QString getUsers = QStringLiteral("get_users");
inline const QString joined = QStringLiteral("joined");
inline const QString exit = QStringLiteral("exit");
inline const QString changeUserFields = QStringLiteral("changeuserfields");
inline const QString privateMsg = QStringLiteral("priavte_msg");
inline const QString broadcast = QStringLiteral("broadcast");
// Local commands the classroom hands its components.
inline const QString start = QStringLiteral("start");
inline const QString changeRole = QStringLiteral("changerole");
} // namespace Action

// The whiteboard's broadcasts and the members of the objects they carry.
namespace Whiteboard {
namespace Type {
inline const QString line = QStringLiteral("whiteboardLine");
inline const QString straightLine = QStringLiteral("whiteboardStraightLine");
inline const QString arrow = QStringLiteral("whiteboardArrow");
inline const QString rectang = QStringLiteral("whiteboardRectang");
inline const QString ellipse = QStringLiteral("whiteboardEllipse");
inline const QString cycle = QStringLiteral("whiteboardCycle");
inline const QString text = QStringLiteral("whiteboardText");
inline const QString image = QStringLiteral("whiteboardImage");
inline const QString drag = QStringLiteral("whiteboarddrag");
inline const QString remove = QStringLiteral("whiteboardremove");
inline const QString clear = QStringLiteral("whiteboardclear");
inline const QString page = QStringLiteral("whiteboardpage");
inline const QString showflexpaper = QStringLiteral("showflexpaper");
inline const QString pdfscroller = QStringLiteral("whiteboardpdfscroller");
} // namespace Type

namespace Key {
inline const QString from = QStringLiteral("from");
inline const QString flexpaper = QStringLiteral("flexpaper");
inline const QString page = QStringLiteral("page");
inline const QString path = QStringLiteral("path");
inline const QString linestyle = QStringLiteral("linestyle");
inline const QString beginfill = QStringLiteral("beginfill");
inline const QString thickness = QStringLiteral("thickness");
inline const QString color = QStringLiteral("color");
inline const QString alpha = QStringLiteral("alpha");
inline const QString drawrect = QStringLiteral("drawrect");
inline const QString drawellipse = QStringLiteral("drawellipse");
inline const QString drawarrow = QStringLiteral("drawarrow");
inline const QString x = QStringLiteral("x");
inline const QString y = QStringLiteral("y");
inline const QString width = QStringLiteral("width");
inline const QString height = QStringLiteral("height");
inline const QString text = QStringLiteral("text");
inline const QString fontsize = QStringLiteral("fontsize");
inline const QString src = QStringLiteral("src");
inline const QString list = QStringLiteral("list");
inline const QString vvalue = QStringLiteral("vvalue");
} // namespace Key
} // namespace Whiteboard

namespace Type {
inline const QString forceExit = QStringLiteral("forceexit");
inline const QString showBrowser = QStringLiteral("showbrowser");
inline const QString closeAllFile = QStringLiteral("closeallfile");
inline const QString fileBrowserPlay = QStringLiteral("filebrowserplay");
inline const QString fileBrowserPause = QStringLiteral("filebrowserpause");
inline const QString shareScreen = QStringLiteral("sharescreen");
inline const QString callTheRoll = QStringLiteral("calltheroll");
inline const QString callTheRollRespond = QStringLiteral("calltherollrespond");
inline const QString hand = QStringLiteral("hand");
inline const QString& whiteboardPage = Whiteboard::Type::page;
inline const QString sendCmd = QStringLiteral("sendcmd");
inline const QString gag = QStringLiteral("gag");
// The broadcasts that draw on, or page through, the shared whiteboard.
inline const std::array<QString, 13> whiteboardDrawing { Whiteboard::Type::line,
    Whiteboard::Type::text, Whiteboard::Type::rectang, Whiteboard::Type::cycle,
    Whiteboard::Type::ellipse, Whiteboard::Type::image, Whiteboard::Type::drag,
    Whiteboard::Type::remove, Whiteboard::Type::clear, Whiteboard::Type::arrow,
    Whiteboard::Type::straightLine, Whiteboard::Type::pdfscroller,
    Whiteboard::Type::showflexpaper };
} // namespace Type

// Members of the messages and of the user records they carry.
namespace Key {
inline const QString action = QStringLiteral("action");
inline const QString type = QStringLiteral("type");
inline const QString id = QStringLiteral("id");
inline const QString userid = QStringLiteral("userid");
inline const QString username = QStringLiteral("username");
inline const QString name = QStringLiteral("name");
inline const QString room = QStringLiteral("room");
inline const QString roomid = QStringLiteral("roomid");
inline const QString role = QStringLiteral("role");
inline const QString keys = QStringLiteral("keys");
inline const QString values = QStringLiteral("values");
inline const QString users = QStringLiteral("users");
inline const QString user = QStringLiteral("user");
inline const QString data = QStringLiteral("data");
inline const QString touser = QStringLiteral("touser");
inline const QString status = QStringLiteral("status");
inline const QString second = QStringLiteral("second");
inline const QString fromid = QStringLiteral("fromid");
inline const QString newrole = QStringLiteral("newrole");
inline const QString value = QStringLiteral("value");
inline const QString title = QStringLiteral("title");
inline const QString url = QStringLiteral("url");
inline const QString message = QStringLiteral("message");
inline const QString date = QStringLiteral("date");
inline const QString datetime = QStringLiteral("datetime");
// The participant's flags.
inline const QString video = QStringLiteral("video");
inline const QString mic = QStringLiteral("mic");
inline const QString whiteboard = QStringLiteral("whiteboard");
inline const QString sharescreen = QStringLiteral("sharescreen");
inline const QString gaopaiyi = QStringLiteral("gaopaiyi");
inline const QString gag = QStringLiteral("gag");
} // namespace Key

// The values of the flags.
inline const QString on = QStringLiteral("on");
inline const QString off = QStringLiteral("off");

// The flags a user record always carries, "off" unless the record says otherwise.
inline const std::array<QString, 6> userFlags { Key::video, Key::mic, Key::whiteboard,
    Key::sharescreen, Key::gaopaiyi, Key::gag };

// The request the client sends after every opening.
inline const QString usersRequest = QStringLiteral(R"({"action":"get_users"})");
// The chat panel's one request for the room's chat history.
inline const QString historyRequest = QStringLiteral(R"({"action":"chathistory"})");

// The join record's field names, in the order the record lists them.
namespace JoinField {
inline constexpr QLatin1StringView id { "id" };
inline constexpr QLatin1StringView userid { "userid" };
inline constexpr QLatin1StringView rid { "rid" };
inline constexpr QLatin1StringView roomid { "roomid" };
inline constexpr QLatin1StringView token { "token" };
inline constexpr QLatin1StringView username { "username" };
inline constexpr QLatin1StringView avatar { "avatar" };
inline constexpr QLatin1StringView sex { "sex" };
inline constexpr QLatin1StringView role { "role" };
inline constexpr QLatin1StringView ip { "ip" };
inline constexpr QLatin1StringView server { "server" };
inline constexpr QLatin1StringView video { "video" };
inline constexpr QLatin1StringView mic { "mic" };
inline constexpr QLatin1StringView whiteboard { "whiteboard" };
} // namespace JoinField

// The query member that carries the join record in the signalling address.
inline constexpr QLatin1StringView requestKey { "request=" };

} // namespace SignallingProtocol
