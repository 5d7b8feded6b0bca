#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QStringList>

class QGraphicsObject;
class WhiteboardCanvas;
class WhiteboardTextBox;

// What the drawing tools use of the board that holds them.
class WhiteboardHost {
public:
    virtual ~WhiteboardHost() = default;

    virtual WhiteboardCanvas& canvas() = 0;
    // Sends a finished object (already on the local canvas) with the sender's tail.
    virtual void addDrawObject(const QJsonObject& object) = 0;
    // Sends the selected object's new position.
    virtual void dragDrawObject() = 0;
    // Sends the removal of objects already taken off the local canvas.
    virtual void removeDrawObject(const QStringList& names) = 0;
    // Back to the gesture tool.
    virtual void setdefaultdraw() = 0;
    virtual QPointF getpdfscrollerposition() const = 0;
    virtual WhiteboardTextBox* currentTextArea() const = 0;
    virtual void setCurrentTextArea(WhiteboardTextBox* box) = 0;
    // The editing box's key releases and focus loss, passed to the current tool.
    virtual void onKeyUp() = 0;
    virtual void onFoucusOut() = 0;
    // Leaves the tool bar with no item selected.
    virtual void clearToolSelection() = 0;
    // Lets the user pick a picture, uploads it and places it under this name.
    virtual void uploadPicture(const QString& name) = 0;
};
