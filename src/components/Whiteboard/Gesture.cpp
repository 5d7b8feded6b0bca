/*
 * Clears the canvas selection when the tool starts, after storing the host.
 */
#include "components/Whiteboard/Gesture.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"

void Gesture::init(WhiteboardHost& host)
{
    IDraw::init(host);
    host.canvas().setSelected(nullptr);
}
