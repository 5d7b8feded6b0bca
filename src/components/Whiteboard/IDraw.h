#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

class WhiteboardHost;

// A drawing tool of the whiteboard. The board makes a fresh tool at every pick and
// hands it every pointer event on the canvas, in canvas units, with the client id
// "self". A replaced tool is deleted only once the event loop turns again, so a tool
// may replace itself from inside its own handler.
class IDraw : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void init(WhiteboardHost& host) { m_host = &host; }
    virtual void onDrawDown(const QString& clientId, QPointF point) = 0;
    virtual void onDrawMove(const QString&, QPointF) { }
    virtual void onDrawUp(const QString& clientId, QPointF point) = 0;
    virtual void onDrawKeyUp(const QString&, const QString&) { }
    virtual void onFoucusOut(const QString&, const QString&) { }
    // How far from an object's stroke a press still selects it, in canvas units.
    virtual double hitTolerance() const { return 0; }

    static inline const QString self = QStringLiteral("self");

protected:
    WhiteboardHost& host() const { return *m_host; }

private:
    WhiteboardHost* m_host = nullptr;
};
