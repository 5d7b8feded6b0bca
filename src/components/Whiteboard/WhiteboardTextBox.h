#pragma once

#include <QGraphicsTextItem>

// The text tool's editing box on the canvas. It reports its key releases and the loss
// of its focus; what they mean is the current tool's.
class WhiteboardTextBox : public QGraphicsTextItem {
    Q_OBJECT
public:
    explicit WhiteboardTextBox(const QString& text, QGraphicsItem* parent = nullptr);

signals:
    void keyReleased();
    void focusLost();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
