#include "components/Whiteboard/WhiteboardPictureSource.h"

#include "components/Whiteboard/WhiteboardPictureStore.h"
#include "net/HttpService.h"
#include "util/OutsideAddress.h"

WhiteboardPictureSource::WhiteboardPictureSource(WhiteboardPictureStore& store, const QUrl& address)
    : m_store(&store)
    , m_address(address)
{
    if (!OutsideAddress::isWebAddress(address)) {
        m_state = State::Failed;
        return;
    }
    HttpService::getBytes(address, this, [this](std::optional<QByteArray> answer) {
        if (answer)
            fetched(*answer);
        else
            fail();
    });
}

WhiteboardPictureSource::~WhiteboardPictureSource()
{
    if (m_store) {
        m_store->release(m_reserved);
        m_store->forget(this);
    }
}

void WhiteboardPictureSource::want(QSizeF drawnSize)
{
    if (drawnSize.isEmpty())
        m_wantsOwnSize = true;
    else
        m_wanted = m_wanted.expandedTo(drawnSize);
}

void WhiteboardPictureSource::fetched(const QByteArray& bytes)
{
    const QSize own = WhiteboardPictureStore::sizeOf(bytes);
    if (!m_store || own.isEmpty() || own.width() > WhiteboardPictureStore::maxSide
        || own.height() > WhiteboardPictureStore::maxSide) {
        fail();
        return;
    }
    m_ownSize = own;
    const QSize size
        = m_store->decodedSize(own, m_wantsOwnSize ? m_wanted.expandedTo(QSizeF(own)) : m_wanted);
    // The fetched bytes count too while they wait for the worker.
    m_waitingBytes = bytes.size();
    const qint64 bytesNeeded
        = qint64(size.width()) * size.height() * WhiteboardPictureStore::bytesPerPixel
        + m_waitingBytes;
    if (!m_store->reserve(bytesNeeded)) {
        m_waitingBytes = 0;
        m_state = State::OverBudget;
        emit changed();
        return;
    }
    m_reserved = bytesNeeded;
    m_state = State::Decoding;
    emit changed();
    m_store->decodeLater(this, bytes, size);
}

void WhiteboardPictureSource::decoded(const QImage& image)
{
    if (m_store)
        m_store->release(m_waitingBytes);
    m_reserved -= m_waitingBytes;
    m_waitingBytes = 0;
    if (image.isNull()) {
        fail();
        return;
    }
    m_image = image;
    m_state = State::Ready;
    emit changed();
}

void WhiteboardPictureSource::fail()
{
    if (m_store)
        m_store->release(m_reserved);
    m_reserved = 0;
    m_state = State::Failed;
    emit changed();
}
