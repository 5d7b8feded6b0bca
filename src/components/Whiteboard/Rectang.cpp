/*
 * Supplies the protocol's rectangle type string for the message sent at release.
 */
#include "components/Whiteboard/Rectang.h"

#include "classroom/WhiteboardProtocol.h"

QString Rectang::type() const
{
    return WhiteboardProtocol::Type::rectang;
}
