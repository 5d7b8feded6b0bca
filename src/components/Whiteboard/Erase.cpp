/*
 * Removes the selected object from the canvas at release and tells the host its name.
 */
#include "components/Whiteboard/Erase.h"

#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"

#include <QGraphicsObject>

void Erase::onDrawUp(const QString&, QPointF)
{
    WhiteboardCanvas& canvas = host().canvas();
    QGraphicsObject* selected = canvas.selected();
    if (!canvas.contains(selected))
        return;
    // The name is copied first because remove() deletes the object.
    const QString name = selected->objectName();
    canvas.remove(selected);
    canvas.setSelected(nullptr);
    host().removeDrawObject({ name });
}
