#pragma once

#include "classroom/WhiteboardObject.h"
#include "components/Whiteboard/IDraw.h"

#include <QPointer>

class WhiteboardShape;

// The common state of the tools that show a preview while the pointer moves: the
// origin, whether the pointer is down, the name of the object being made and the
// preview element on the canvas. The preview leaves the canvas with the tool.
class PreviewTool : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    ~PreviewTool() override;

protected:
    // The object drawn in the preview style or in the object's own style.
    static WhiteboardObject::Stroke previewStroke();
    static WhiteboardObject::Fill previewFill();
    void showPreview(const WhiteboardObject& object);
    void dropPreview();
    // Draws the finished object on the canvas.
    void addFinished(const WhiteboardObject& object);

    QPointF m_origin;
    bool m_down = false;
    QString m_name;

private:
    QPointer<WhiteboardShape> m_preview;
};
