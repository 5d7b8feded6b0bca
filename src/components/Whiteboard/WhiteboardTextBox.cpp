/*
 * An editable text item of fixed width that draws a translucent box behind its text and turns key
 * releases and focus loss into signals.
 */
#include "components/Whiteboard/WhiteboardTextBox.h"

#include "classroom/WhiteboardStyle.h"

#include <QFont>
#include <QPainter>
#include <QTextDocument>

namespace {
constexpr double boxWidth = 200;
constexpr double boxHeight = 40;
constexpr double boxAlpha = 0.6;
} // namespace

WhiteboardTextBox::WhiteboardTextBox(const QString& text, QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
    setPlainText(text);
    QFont font;
    font.setPixelSize(WhiteboardStyle::fontSize);
    setFont(font);
    setDefaultTextColor(QColor::fromRgb(QRgb(WhiteboardStyle::fontColor)));
    setTextWidth(boxWidth);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFlag(QGraphicsItem::ItemIsFocusable);
}

void WhiteboardTextBox::keyReleaseEvent(QKeyEvent* event)
{
    // The base class handles the event first, so a slot called directly by the signal sees its
    // effect.
    QGraphicsTextItem::keyReleaseEvent(event);
    emit keyReleased();
}

void WhiteboardTextBox::focusOutEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusOutEvent(event);
    emit focusLost();
}

void WhiteboardTextBox::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QColor background = QColor::fromRgb(QRgb(WhiteboardStyle::previewFill));
    background.setAlphaF(boxAlpha);
    // The box is at least 40 high and grows with the text: a text 64 high gives 200 by 64. It must
    // be filled before the base class paints, or it would cover the text.
    const QRectF box(0, 0, boxWidth, std::max(boxHeight, boundingRect().height()));
    painter->fillRect(box, background);
    QGraphicsTextItem::paint(painter, option, widget);
}
