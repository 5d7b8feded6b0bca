#pragma once

#include "classroom/WhiteboardObject.h"
#include "components/Whiteboard/IDraw.h"

#include <QList>
#include <QPointer>

class WhiteboardShape;

// The freehand line: drawn segment by segment as the pointer moves, sent as its path
// when the pointer is released.
class Line : public IDraw {
    Q_OBJECT
public:
    using IDraw::IDraw;
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawMove(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString& clientId, QPointF point) override;

private:
    QList<QPointF> m_path;
    QString m_name;
    QPointer<WhiteboardShape> m_stroke;
    bool m_down = false;
};
