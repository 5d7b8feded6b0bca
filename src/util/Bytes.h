#pragma once

#include <QByteArray>
#include <QString>

namespace Bytes {

// One byte per character: its low 8 bits. Unlike toLatin1(), characters above 255 keep
// their low byte instead of becoming "?".
QByteArray lowBytes(const QString& text);

} // namespace Bytes
