#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class IDraw;

// The tools by the keys their tool bar icons carry.
namespace WhiteboardTools {

inline const QString clearKey = QStringLiteral("clear");
inline const QString gestureKey = QStringLiteral("gesture");

// Every key in tool bar order, the gesture tool first and the clear last.
const QStringList& keys();
// The tool bar label of a key.
QString label(const QString& key);
// The tool bar picture of a key; an empty icon for unknown keys.
QIcon icon(const QString& key);
// A new tool for a key; null for "clear" and unknown keys.
IDraw* make(const QString& key);
// The key in an icon name: the text between "assets_Whiteboard_" and the next "_png".
QString keyOfIcon(const QString& iconName);
QString iconOf(const QString& key);

} // namespace WhiteboardTools
