#include "skins/FocusRing.h"

#include "skins/SkinTable.h"
#include "skins/SkinValues.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

bool FocusRing::shows(const QStyleOption& option, const QWidget& widget)
{
    if (!(option.state & QStyle::State_HasFocus) || widget.focusPolicy() == Qt::NoFocus)
        return false;
    return qobject_cast<const QLineEdit*>(&widget)
        || (option.state & QStyle::State_KeyboardFocusChange);
}

void FocusRing::paint(QPainter& painter, const QRect& box, const QRect& label,
    const QWidget& widget, const SkinTable& table)
{
    QRectF area = box;
    if (!table.focusExclusions.contains(QStringLiteral("labelDisplay")) && !label.isEmpty())
        area = area.united(label);
    const QRectF line = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const bool round = !table.layers.isEmpty()
        && table.layers.first().shape == SkinLayer::Shape::Ellipse && area == QRectF(box);
    const qreal radius = round
        ? qMin(line.width(), line.height()) / 2
        : qMax<qreal>(2, SkinValues::number(widget, "cornerRadius", table.defaultCornerRadius));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(SkinValues::colour(widget, "focusColor", defaultColour)), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, radius, radius);
    painter.restore();
}
