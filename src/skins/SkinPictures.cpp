#include "skins/SkinPictures.h"

#include "skins/PanelSkins.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kStripWidth = 4;
const int kTitleHeight = int(PanelSkins::titleBarHeight);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor withAlpha(Qt::GlobalColor colour, qreal alpha)
{
    QColor shaded(colour);
    shaded.setAlphaF(float(alpha));
    return shaded;
}

// A light line along the top edge and a faint shade along the bottom one, so the bar
// reads as raised whatever gradient lies under it.
QImage titleBar()
{
    QImage image = blank(kStripWidth, kTitleHeight);
    QPainter painter(&image);
    painter.fillRect(0, 0, kStripWidth, 1, withAlpha(Qt::white, 0.5));
    painter.fillRect(0, kTitleHeight - 1, kStripWidth, 1, withAlpha(Qt::black, 0.12));
    return image;
}

// Fine pinstripes on every other row, light enough to leave the gradient's colour.
QImage titleBarBackground()
{
    QImage image = blank(kStripWidth, kTitleHeight);
    QPainter painter(&image);
    for (int row = 0; row < kTitleHeight; row += 2)
        painter.fillRect(0, row, kStripWidth, 1, withAlpha(Qt::white, 0.1));
    return image;
}

// A gloss: white fading out over the upper half, a hint of shade deepening to the bottom.
QImage buttonFill()
{
    constexpr int width = 8;
    constexpr int height = 32;
    QImage image = blank(width, height);
    QPainter painter(&image);
    QLinearGradient gloss(0, 0, 0, height);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.6));
    gloss.setColorAt(0.5, withAlpha(Qt::white, 0));
    gloss.setColorAt(0.5001, withAlpha(Qt::black, 0));
    gloss.setColorAt(1, withAlpha(Qt::black, 0.05));
    painter.fillRect(image.rect(), gloss);
    return image;
}

enum class Glyph { Minimize, Maximize, Restore, Close };

// A titled pane's button icon: a white glyph in the middle of its 18 by 18 box.
QImage buttonIcon(Glyph glyph)
{
    constexpr int side = 18;
    QImage image = blank(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF g = QRectF(image.rect()).adjusted(5, 5, -5, -5);
    switch (glyph) {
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
    return image;
}

} // namespace

QImage SkinPictures::find(const QString& name)
{
    static const QHash<QString, QImage> pictures {
        { QStringLiteral("titlebar"), titleBar() },
        { QStringLiteral("titlebarbg"), titleBarBackground() },
        { QStringLiteral("Button_fill"), buttonFill() },
        { QStringLiteral("Buttonminimize"), buttonIcon(Glyph::Minimize) },
        { QStringLiteral("Buttonmaximize"), buttonIcon(Glyph::Maximize) },
        { QStringLiteral("Buttonrestore"), buttonIcon(Glyph::Restore) },
        { QStringLiteral("Buttonclose"), buttonIcon(Glyph::Close) },
    };
    return pictures.value(name);
}
