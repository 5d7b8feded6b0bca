#pragma once

#include <QString>

// The literals of the whiteboard's signalling messages and of its web service queries.
namespace WhiteboardProtocol {

inline const QString broadcast = QStringLiteral("broadcast");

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
inline const QString action = QStringLiteral("action");
inline const QString type = QStringLiteral("type");
inline const QString name = QStringLiteral("name");
inline const QString id = QStringLiteral("id");
inline const QString fromid = QStringLiteral("fromid");
inline const QString from = QStringLiteral("from");
inline const QString room = QStringLiteral("room");
inline const QString role = QStringLiteral("role");
inline const QString username = QStringLiteral("username");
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
inline const QString values = QStringLiteral("values");
inline const QString body = QStringLiteral("body");
inline const QString message = QStringLiteral("message");
inline const QString status = QStringLiteral("status");
inline const QString url = QStringLiteral("url");
} // namespace Key

namespace Query {
inline const QString getwhiteboard = QStringLiteral("getwhiteboard");
inline const QString get = QStringLiteral("get");
inline const QString roomPlaceholder = QStringLiteral("{room}");
inline const QString pageCountFile = QStringLiteral("file.txt");
inline const QString pageExtension = QStringLiteral(".jpg");
} // namespace Query

inline const QString off = QStringLiteral("off");
inline const QString rightWord = QStringLiteral("whiteboard");

} // namespace WhiteboardProtocol
