/*
 * Fetches picture bytes, decodes them within a size limit and draws the result stretched over the
 * item's rectangle; a counter ties each answer to the load that asked for it.
 */
#include "components/Whiteboard/WhiteboardPicture.h"

#include "net/HttpService.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

WhiteboardPicture::WhiteboardPicture(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

QImage WhiteboardPicture::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is read before the pixels are decoded, so an oversized picture is refused without
    // allocating its image: a side of 8192 passes, 8193 does not.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return {};
    return reader.read();
}

void WhiteboardPicture::load(const QUrl& address, QSizeF size)
{
    const quint64 generation = ++m_generation;
    HttpService::getBytes(
        address, this, [this, generation, size](std::optional<QByteArray> answer) {
            // After two quick loads the counter is 2, so the first answer, which holds 1, is
            // dropped.
            if (!answer || generation != m_generation)
                return;
            const QImage image = decode(*answer);
            if (image.isNull())
                return;
            prepareGeometryChange();
            m_pixmap = QPixmap::fromImage(image);
            m_size = size.isEmpty() ? QSizeF(image.size()) : size;
            emit loaded();
        });
}

void WhiteboardPicture::clear()
{
    // Keeps an answer still under way from bringing the picture back.
    ++m_generation;
    prepareGeometryChange();
    m_pixmap = {};
    m_size = {};
}

QRectF WhiteboardPicture::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void WhiteboardPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_pixmap.isNull())
        painter->drawPixmap(boundingRect(), m_pixmap, m_pixmap.rect());
}
