#include "VideoDecodeGroup.h"

#include "media/ConversionSize.h"

#include <QPointer>

#include <algorithm>

QHash<QString, std::weak_ptr<VideoDecodeGroup>>& VideoDecodeGroup::registry()
{
    static QHash<QString, std::weak_ptr<VideoDecodeGroup>> groups;
    return groups;
}

std::shared_ptr<VideoDecodeGroup> VideoDecodeGroup::join(const QString& key)
{
    if (!key.isEmpty()) {
        if (std::shared_ptr<VideoDecodeGroup> group = registry().value(key).lock())
            return group;
    }
    std::shared_ptr<VideoDecodeGroup> group(new VideoDecodeGroup(key));
    if (!key.isEmpty())
        registry().insert(key, group);
    return group;
}

VideoDecodeGroup::VideoDecodeGroup(QString key)
    : m_key(std::move(key))
{
    m_clock.start();
    m_decoder.setSoundEnabled(false);
    m_decoder.setPictureSizes({});
    connect(&m_decoder, &LiveDecoder::pictureDecoded, this, &VideoDecodeGroup::deliver);
}

VideoDecodeGroup::~VideoDecodeGroup()
{
    // A newer group of the same key may have taken the place already.
    const auto found = registry().constFind(m_key);
    if (found != registry().constEnd() && found->expired())
        registry().erase(found);
}

int VideoDecodeGroup::add(QSize size, Delivery delivery)
{
    const int id = m_nextId++;
    m_members.push_back({ id, size, std::move(delivery), m_clock.elapsed() });
    updateSizes();
    return id;
}

void VideoDecodeGroup::remove(int member)
{
    const auto found = std::find_if(
        m_members.begin(), m_members.end(), [member](const Member& m) { return m.id == member; });
    if (found == m_members.end())
        return;
    const bool feeder = found == m_members.begin();
    m_members.erase(found);
    if (feeder && !m_members.empty())
        m_decoder.restartAtKeyFrame();
    updateSizes();
}

void VideoDecodeGroup::setSize(int member, QSize size)
{
    for (Member& m : m_members) {
        if (m.id == member)
            m.size = size;
    }
    updateSizes();
}

void VideoDecodeGroup::decode(int member, const MediaPacket& packet)
{
    const auto found = std::find_if(
        m_members.begin(), m_members.end(), [member](const Member& m) { return m.id == member; });
    if (found == m_members.end())
        return;
    const qint64 now = m_clock.elapsed();
    found->lastPacketMs = now;
    if (found != m_members.begin()) {
        if (now - m_members.front().lastPacketMs <= feederSilenceMs)
            return;
        std::rotate(m_members.begin(), found, std::next(found));
        m_decoder.restartAtKeyFrame();
    }
    m_decoder.decode(packet);
}

void VideoDecodeGroup::updateSizes()
{
    QList<QSize> sizes;
    for (const Member& m : m_members) {
        if (!sizes.contains(m.size))
            sizes.append(m.size);
    }
    m_decoder.setPictureSizes(sizes);
}

// A member takes the picture of the size its box converts to (ConversionSize), so boxes
// that convert alike share one picture; each member is given one picture per frame,
// since the decoder converts to each size only once.
void VideoDecodeGroup::deliver(const QImage& picture, QSize streamSize, quint32 timestamp)
{
    std::vector<int> receivers;
    for (const Member& m : m_members) {
        if (ConversionSize::forBox(streamSize, m.size) == picture.size())
            receivers.push_back(m.id);
    }
    // A delivery may end its member, another member or the whole group.
    const QPointer<VideoDecodeGroup> alive(this);
    for (const int id : receivers) {
        const auto found = std::find_if(
            m_members.begin(), m_members.end(), [id](const Member& m) { return m.id == id; });
        if (found == m_members.end())
            continue;
        const Delivery delivery = found->delivery;
        delivery(picture, streamSize, timestamp);
        if (!alive)
            return;
    }
}
