#include "components/Whiteboard/WhiteboardPictureStore.h"

#include "components/Whiteboard/WhiteboardPictureSource.h"
#include "util/Settings.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

WhiteboardPictureStore::WhiteboardPictureStore(QObject* parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

WhiteboardPictureStore::~WhiteboardPictureStore()
{
    m_worker.clear();
    m_worker.waitForDone();
}

std::shared_ptr<WhiteboardPictureSource> WhiteboardPictureStore::acquire(const QUrl& address)
{
    if (std::shared_ptr<WhiteboardPictureSource> source = m_sources.value(address).lock())
        return source;
    auto source = std::make_shared<WhiteboardPictureSource>(*this, address);
    m_sources.insert(address, source);
    return source;
}

void WhiteboardPictureStore::setScale(double scale)
{
    if (std::isfinite(scale) && scale > 0)
        m_scale = scale;
}

qint64 WhiteboardPictureStore::budget() const
{
    return Settings::whiteboardPictureLimit.get();
}

QSize WhiteboardPictureStore::decodedSize(QSize ownSize, QSizeF drawn) const
{
    if (ownSize.isEmpty())
        return {};
    if (drawn.isEmpty())
        drawn = ownSize;
    // Enough pixels for the drawn size on both axes, never more than the picture has.
    double factor = std::min(1.0,
        std::max(drawn.width() * m_scale / ownSize.width(),
            drawn.height() * m_scale / ownSize.height()));
    const int longer = std::max(ownSize.width(), ownSize.height());
    factor = std::min(factor, double(maxDecodedSide) / longer);
    return QSize(std::max(1, int(std::ceil(ownSize.width() * factor))),
        std::max(1, int(std::ceil(ownSize.height() * factor))));
}

QSize WhiteboardPictureStore::sizeOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

QImage WhiteboardPictureStore::decode(const QByteArray& bytes, QSize size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    if (!own.isValid() || own.width() > maxSide || own.height() > maxSide)
        return {};
    // Read at the smaller size directly: the reader never holds the full picture, so one
    // that the full-size reading refuses (over 128 MB) is shown all the same.
    if (size.isValid() && size != own)
        reader.setScaledSize(size);
    QImage image = reader.read();
    // Deep pictures would take more than their share of the budget.
    if (image.depth() > 32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

bool WhiteboardPictureStore::reserve(qint64 bytes)
{
    if (bytes > budget() - m_used)
        return false;
    m_used += bytes;
    return true;
}

void WhiteboardPictureStore::release(qint64 bytes)
{
    m_used -= bytes;
}

void WhiteboardPictureStore::forget(const WhiteboardPictureSource* source)
{
    const auto found = m_sources.constFind(source->address());
    if (found != m_sources.cend() && found->expired())
        m_sources.erase(found);
}

void WhiteboardPictureStore::decodeLater(
    WhiteboardPictureSource* source, const QByteArray& bytes, QSize size)
{
    m_jobs.push_back({ source, bytes, size });
    decodeNext();
}

void WhiteboardPictureStore::decodeNext()
{
    while (!m_decoding && !m_jobs.empty()) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        if (!job.source)
            continue;
        m_decoding = job.source;
        m_worker.start([this, bytes = std::move(job.bytes), size = job.size] {
            const QImage image = decode(bytes, size);
            QMetaObject::invokeMethod(
                this, [this, image] { finishDecoding(image); }, Qt::QueuedConnection);
        });
    }
}

void WhiteboardPictureStore::finishDecoding(const QImage& image)
{
    const QPointer<WhiteboardPictureSource> source = m_decoding.value_or(nullptr);
    m_decoding.reset();
    if (source)
        source->decoded(image);
    decodeNext();
}
