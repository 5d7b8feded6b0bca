/*
 * Draws a picture at a size that may differ from its own, either scaling it at each drawing or
 * keeping a scaled pixmap.
 */
#include "text/Sprite.h"

#include <QPainter>

Sprite::Sprite(QString identifier, QImage picture)
    : m_identifier(std::move(identifier))
    , m_picture(std::move(picture))
    , m_width(m_picture.width())
    , m_height(m_picture.height())
{
}

void Sprite::draw(QPainter& painter, const QRectF& target)
{
    if (!m_cacheAsBitmap) {
        painter.drawImage(target, m_picture);
        return;
    }
    const QSize size = target.size().toSize();
    // The scaled copy is made again only when the target's rounded size changes.
    if (m_cached.size() != size)
        m_cached = QPixmap::fromImage(
            m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap(target.topLeft(), m_cached);
}
