/*
 * Holds the placements that SpriteRenderer computes and paints them in the order they were added,
 * so a later one covers an earlier one where they overlap. The sprites are borrowed: each must be
 * removed here before it is destroyed, because painting follows the stored pointers.
 */
#include "text/SpriteLayer.h"

#include "text/Sprite.h"

#include <QPainter>

SpriteLayer::SpriteLayer(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool SpriteLayer::contains(const Sprite* sprite) const
{
    return std::any_of(m_placements.begin(), m_placements.end(),
        [sprite](const Placement& placement) { return placement.sprite == sprite; });
}

// Doesn't look for an earlier placement of the same sprite; the renderer clears the layer before
// it fills it.
void SpriteLayer::add(Sprite* sprite, const QRectF& rect)
{
    m_placements.append({ sprite, rect });
    update();
}

void SpriteLayer::remove(const Sprite* sprite)
{
    if (m_placements.removeIf(
            [sprite](const Placement& placement) { return placement.sprite == sprite; }))
        update();
}

void SpriteLayer::clear()
{
    if (m_placements.isEmpty())
        return;
    m_placements.clear();
    update();
}

void SpriteLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Placement& placement : m_placements)
        placement.sprite->draw(painter, placement.rect);
}
