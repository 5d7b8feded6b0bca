#include "components/Whiteboard/WhiteboardPicture.h"

#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardPictureSource.h"
#include "components/Whiteboard/WhiteboardPictureStore.h"

#include <QPainter>
#include <QPen>

using State = WhiteboardPictureSource::State;

WhiteboardPicture::WhiteboardPicture(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

WhiteboardPicture::~WhiteboardPicture() = default;

void WhiteboardPicture::load(WhiteboardPictureStore& store, const QUrl& address, QSizeF size)
{
    clear();
    m_drawnSize = size;
    m_source = store.acquire(address);
    m_source->want(size);
    connect(m_source.get(), &WhiteboardPictureSource::changed, this, &WhiteboardPicture::follow);
    follow();
}

void WhiteboardPicture::clear()
{
    if (m_source)
        disconnect(m_source.get(), nullptr, this, nullptr);
    m_source.reset();
    prepareGeometryChange();
    m_size = {};
}

bool WhiteboardPicture::isLoaded() const
{
    return m_source && m_source->state() == State::Ready;
}

bool WhiteboardPicture::isFrameOnly() const
{
    return m_source && m_source->state() == State::OverBudget;
}

QSize WhiteboardPicture::decodedSize() const
{
    return isLoaded() ? m_source->image().size() : QSize();
}

void WhiteboardPicture::follow()
{
    const State state = m_source->state();
    const bool shown = state == State::Ready || state == State::OverBudget;
    prepareGeometryChange();
    m_size = !shown ? QSizeF() : m_drawnSize.isEmpty() ? QSizeF(m_source->ownSize()) : m_drawnSize;
}

QRectF WhiteboardPicture::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void WhiteboardPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isLoaded()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(boundingRect(), m_source->image());
    } else if (isFrameOnly()) {
        QPen frame(QColor::fromRgb(QRgb(WhiteboardStyle::previewColor)));
        frame.setCosmetic(true);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(boundingRect());
    }
}
