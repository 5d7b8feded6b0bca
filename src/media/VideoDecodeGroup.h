#pragma once

#include "media/LiveDecoder.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The receivers of one stream in this process share one video decoder: the classroom
// area, the video tab and their copies play the same streams, each on a connection of
// its own, and decoding the same pictures once for each of them would multiply the
// cost for nothing. The first receiver still in the group feeds the decoder with what
// its connection brings; the others' video is not decoded. Every picture is converted
// once per size the members ask for and handed to the members of that size. When the
// feeding member leaves, or its connection has brought nothing for a while when another
// member's still brings video, the next one feeds from its next key frame on: one
// stalled connection does not freeze every copy of the stream.
//
// Event thread only.
class VideoDecodeGroup : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void(const QImage& picture, QSize streamSize, quint32 ts)>;
    static constexpr qint64 feederSilenceMs = 1000;

    // Members that give the same non-empty key share a group; an empty key gives a
    // group of one's own.
    static std::shared_ptr<VideoDecodeGroup> join(const QString& key);
    ~VideoDecodeGroup() override;

    // size: the pictures the member wants; empty: the stream's own size.
    int add(QSize size, Delivery delivery);
    void remove(int member);
    void setSize(int member, QSize size);
    void decode(int member, const MediaPacket& packet);
    int memberCount() const { return int(m_members.size()); }
    LiveDecoder& decoder() { return m_decoder; }

private:
    struct Member {
        int id;
        QSize size;
        Delivery delivery;
        qint64 lastPacketMs = 0;
    };

    explicit VideoDecodeGroup(QString key);
    void updateSizes();
    void deliver(const QImage& picture, QSize streamSize, quint32 timestamp);

    static QHash<QString, std::weak_ptr<VideoDecodeGroup>>& registry();

    QString m_key;
    std::vector<Member> m_members; // the first feeds the decoder
    int m_nextId = 0;
    QElapsedTimer m_clock;
    LiveDecoder m_decoder;
};
