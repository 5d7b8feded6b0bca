/*
 * Supplies the protocol's ellipse type string for the message sent at release.
 */
#include "components/Whiteboard/Eclipse.h"

#include "classroom/WhiteboardProtocol.h"

QString Eclipse::type() const
{
    return WhiteboardProtocol::Type::ellipse;
}
