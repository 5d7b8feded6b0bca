#include "components/superwindow/TitleWindowButton.h"

#include <QLinearGradient>
#include <QPainter>

TitleWindowButton::TitleWindowButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TitleWindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (isDown()) {
        fill.setColorAt(0, QColor(255, 255, 255, 128));
        fill.setColorAt(1, QColor(255, 255, 255, 128));
    } else if (underMouse()) {
        fill.setColorAt(0, QColor(255, 255, 255, 77));
        fill.setColorAt(1, QColor(255, 255, 255, 77));
    } else {
        fill.setColorAt(0, QColor(255, 255, 255, 40));
        fill.setColorAt(1, QColor(0, 0, 0, 30));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);

    QPen pen(Qt::white, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF g = QRectF(rect()).adjusted(5, 5, -5, -5);
    switch (m_glyph) {
    case Glyph::Minimize:
        painter.drawLine(QPointF(g.left(), g.bottom()), g.bottomRight());
        break;
    case Glyph::Maximize:
        painter.drawRect(g);
        break;
    case Glyph::Restore:
        painter.drawRect(g.adjusted(0, 3, -3, 0));
        painter.drawPolyline(QList<QPointF> { QPointF(g.left() + 3, g.top() + 3),
            QPointF(g.left() + 3, g.top()), g.topRight(), QPointF(g.right(), g.bottom() - 3),
            QPointF(g.right() - 3, g.bottom() - 3) });
        break;
    case Glyph::Close:
        painter.drawLine(g.topLeft(), g.bottomRight());
        painter.drawLine(g.topRight(), g.bottomLeft());
        break;
    }
}
