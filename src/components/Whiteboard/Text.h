#pragma once

#include "components/Whiteboard/IDraw.h"

#include <QPointer>
#include <QTimer>

class WhiteboardTextBox;

// Text at a point. An armed tap opens an editing box there; the next tap only arms the
// tool again; an armed tap while a box is open ends the editing, which places the text
// and sends it.
class Text : public IDraw {
    Q_OBJECT
public:
    static inline const QString initialText = QStringLiteral("请输入内容");
    static constexpr int refocusMs = 1000;

    explicit Text(QObject* parent = nullptr);
    void onDrawDown(const QString& clientId, QPointF point) override;
    void onDrawUp(const QString&, QPointF) override { }
    void onDrawKeyUp(const QString& clientId, const QString& text) override;
    void onFoucusOut(const QString& clientId, const QString& text) override;

private:
    void openBox(QPointF point);

    QPointer<WhiteboardTextBox> m_box;
    QTimer m_refocus;
    QPointF m_origin;
    QString m_name;
    bool m_armed = true;
};
