/*
 * Owns the registered sprites and places the visible ones on the layer. Changes to the registry
 * only adjust indexes, while render starts a short timer whose end runs draw, so many changes
 * share one drawing. draw rebuilds the layer from the current text layout, so it needs indexes
 * that already match the text. The registry is in order of insertion, which is why export and
 * drawing sort by index.
 */
#include "text/SpriteRenderer.h"

#include "text/Parlevox.h"
#include "text/Sprite.h"
#include "text/SpriteLayer.h"
#include "text/TextRenderer.h"

#include <algorithm>
#include <cmath>

SpriteRenderer::SpriteRenderer(Parlevox& field, QWidget* layerParent)
    : QObject(&field)
    , m_field(field)
    , m_layer(new SpriteLayer(layerParent))
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &SpriteRenderer::draw);
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::render()
{
    // A running timer isn't restarted, since a steady stream of requests would then put the
    // drawing off again and again. With no sprites there is nothing to place, as removal takes
    // them off the layer itself.
    if (!m_sprites.empty() && !m_frame.isActive())
        m_frame.start();
}

bool SpriteRenderer::adjustSpritesIndex(int after, int delta)
{
    bool changed = false;
    for (const auto& sprite : m_sprites) {
        // The limit is given in positions after the change. For a delta of -2 and an after of 4,
        // sprites beyond 6 move, so 7 becomes 5; for an insertion at 3, after 3 and delta 1 move
        // those from 3 onwards.
        if (sprite->index() > after - delta) {
            sprite->setIndex(sprite->index() + delta);
            changed = true;
        }
    }
    return changed;
}

void SpriteRenderer::insertSprite(std::unique_ptr<Sprite> sprite, int index)
{
    if (getSpriteIndex(sprite.get()) >= 0)
        return;
    sprite->setIndex(index);
    m_sprites.push_back(std::move(sprite));
}

void SpriteRenderer::removeSprite(int index)
{
    removeSprites(index, index + 1);
}

bool SpriteRenderer::removeSprites(int begin, int end)
{
    const auto gone = std::remove_if(m_sprites.begin(), m_sprites.end(), [&](const auto& sprite) {
        if (sprite->index() < begin || sprite->index() >= end)
            return false;
        // Must happen inside the test: remove_if may move a later pointer over this one and so
        // destroy the sprite before erase runs.
        m_layer->remove(sprite.get());
        return true;
    });
    const bool any = gone != m_sprites.end();
    m_sprites.erase(gone, m_sprites.end());
    return any;
}

Sprite* SpriteRenderer::getSprite(int index) const
{
    for (const auto& sprite : m_sprites) {
        if (sprite->index() == index)
            return sprite.get();
    }
    return nullptr;
}

int SpriteRenderer::getSpriteIndex(const Sprite* sprite) const
{
    for (const auto& registered : m_sprites) {
        if (registered.get() == sprite)
            return registered->index();
    }
    return -1;
}

void SpriteRenderer::clear()
{
    m_frame.stop();
    // The layer lets go of its pointers before the sprites are destroyed.
    m_layer->clear();
    m_sprites.clear();
}

QList<SpriteEntry> SpriteRenderer::exportXML() const
{
    std::vector<const Sprite*> ordered;
    for (const auto& sprite : m_sprites)
        ordered.push_back(sprite.get());
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const Sprite* a, const Sprite* b) { return a->index() < b->index(); });
    QList<SpriteEntry> entries;
    // Subtracts the number of sprites already listed, which is the number of placeholders before
    // this one. Sprites at 10 and 13 are exported as 10 and 12.
    for (const Sprite* sprite : ordered)
        entries.append({ sprite->identifier(), sprite->index() - int(entries.size()) });
    return entries;
}

void SpriteRenderer::draw()
{
    m_frame.stop();
    m_layer->clear();
    const TextRenderer& text = *m_field.textfield();
    const QList<TextRenderer::Line> lines = text.lines();
    if (m_sprites.empty() || lines.isEmpty())
        return;
    // Scroll positions count lines from 1, the list from 0.
    const TextRenderer::Line& firstLine = lines.at(text.scrollV() - 1);
    const TextRenderer::Line& lastLine = lines.at(text.bottomScrollV() - 1);
    const int first = firstLine.firstChar;
    const int last = lastLine.firstChar + lastLine.length - 1;

    std::vector<Sprite*> visible;
    for (const auto& sprite : m_sprites) {
        const int index = sprite->index();
        // A sprite whose index no longer holds a placeholder is left out, so it isn't drawn over
        // ordinary text.
        if (index >= first && index <= last && text.characterAt(index) == Parlevox::kPlaceholder)
            visible.push_back(sprite.get());
    }
    std::sort(visible.begin(), visible.end(),
        [](const Sprite* a, const Sprite* b) { return a->index() < b->index(); });
    for (Sprite* sprite : visible) {
        const std::optional<QRectF> box = text.charBoundaries(sprite->index());
        if (!box)
            continue;
        const qreal w = sprite->width();
        const qreal h = sprite->height();
        const qreal ascent = lines.at(text.lineOfChar(sprite->index())).ascent;
        // Centred in the box unless that leaves the bottom above the baseline. With a box of 20
        // and an ascent of 16, a sprite 8 high would end at 14, so dy rises from 6 to 8; one 16
        // high ends at 18 and stays centred.
        qreal dy = (box->height() - h) / 2;
        if (dy + h < ascent)
            dy = ascent - h; // the bottom on the baseline, never above it
        // Rounded to whole pixels, halves upwards.
        const qreal x = std::floor(box->x() + (box->width() - w) / 2 + 0.5);
        const qreal y = std::floor(box->y() + dy + 0.5);
        m_layer->add(sprite, QRectF(x, y, w, h));
    }
}
