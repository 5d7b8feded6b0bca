/*
 * Gives the straight line's arrow variant its protocol type name.
 */
#include "components/Whiteboard/Arrow.h"

#include "classroom/WhiteboardProtocol.h"

QString Arrow::type() const
{
    return WhiteboardProtocol::Type::arrow;
}
