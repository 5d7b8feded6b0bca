#pragma once

#include "net/SignallingProtocol.h"

#include <QString>

// What the whiteboard reads and writes: the signalling literals it uses, under short
// names, and the literals of its web service queries.
namespace WhiteboardProtocol {

inline const QString& broadcast = SignallingProtocol::Action::broadcast;
inline const QString& off = SignallingProtocol::off;
// The word of the right to draw among a role's rights.
inline const QString& rightWord = SignallingProtocol::Key::whiteboard;

namespace Type = SignallingProtocol::Whiteboard::Type;

namespace Key {
using namespace SignallingProtocol::Key;
using namespace SignallingProtocol::Whiteboard::Key;
// Members of the meeting server's answers.
inline const QString body = QStringLiteral("body");
} // namespace Key

namespace Query {
inline const QString getwhiteboard = QStringLiteral("getwhiteboard");
inline const QString get = QStringLiteral("get");
inline const QString roomPlaceholder = QStringLiteral("{room}");
inline const QString pageCountFile = QStringLiteral("file.txt");
inline const QString pageExtension = QStringLiteral(".jpg");
} // namespace Query

} // namespace WhiteboardProtocol
