#include "components/superwindow/TitleWindowButton.h"

#include <QPainter>
#include <QStyleOption>

namespace {

const char* skinOf(TitleWindowButton::Glyph glyph)
{
    switch (glyph) {
    case TitleWindowButton::Glyph::Minimize:
        return "skinForMinTWButton";
    case TitleWindowButton::Glyph::Maximize:
        return "skinForMaxTWButton";
    case TitleWindowButton::Glyph::Restore:
        return "skinForRisizeButton";
    case TitleWindowButton::Glyph::Close:
        break;
    }
    return "skinForCloseButton";
}

} // namespace

TitleWindowButton::TitleWindowButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setProperty("skin", skinOf(glyph));
}

void TitleWindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // The skin draws the fill, fading it when disabled; the glyph fades with it.
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);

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
