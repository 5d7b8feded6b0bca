/*
 * Takes a name, clears the tool selection, restores the default tool and starts the picture upload
 * under that name.
 */
#include "components/Whiteboard/Upload.h"

#include "classroom/WhiteboardClock.h"
#include "components/Whiteboard/WhiteboardHost.h"

void Upload::init(WhiteboardHost& host)
{
    IDraw::init(host);
    const QString name = WhiteboardClock::name();
    host.clearToolSelection();
    host.setdefaultdraw();
    host.uploadPicture(name);
}
