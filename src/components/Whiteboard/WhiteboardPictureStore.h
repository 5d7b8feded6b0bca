#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>

class WhiteboardPictureSource;

// The pictures of one canvas (its page picture and every picture object) within one
// memory budget, the setting `limit.whiteboardpictures`: what their decoded pixels may
// take together, with the fetched bytes that wait for decoding. A picture is decoded at no more
// than the size it is drawn on screen (its size in canvas units at the canvas's present scale) and
// at most `maxDecodedSide` pixels a side, so one picture takes at most 16 MiB; one that the budget
// cannot hold is not decoded, and its objects show their frame only. Decoding runs on one worker
// thread, one picture at a time, so a large picture neither stalls the event thread nor has a
// second one decoded beside it.
class WhiteboardPictureStore : public QObject {
    Q_OBJECT
public:
    // Pictures larger than this on a side are not shown at all.
    static constexpr int maxSide = 8192;
    static constexpr int maxDecodedSide = 2048;
    static constexpr qint64 bytesPerPixel = 4;

    explicit WhiteboardPictureStore(QObject* parent = nullptr);
    ~WhiteboardPictureStore() override;

    // The source of `address`, shared with every picture that shows it.
    std::shared_ptr<WhiteboardPictureSource> acquire(const QUrl& address);

    // Device pixels per canvas unit; pictures decoded from now on follow it.
    void setScale(double scale);
    double scale() const { return m_scale; }
    qint64 budget() const;
    // The bytes that decoded pictures take, or have been set aside for.
    qint64 used() const { return m_used; }

    // The size a picture of `ownSize` is decoded at when drawn `drawn` canvas units large.
    QSize decodedSize(QSize ownSize, QSizeF drawn) const;
    // Decodes picture bytes at `size` (a null image when they are no picture).
    static QImage decode(const QByteArray& bytes, QSize size);
    // The size the header of picture bytes gives, invalid when there is none.
    static QSize sizeOf(const QByteArray& bytes);

private:
    friend class WhiteboardPictureSource;
    bool reserve(qint64 bytes);
    void release(qint64 bytes);
    void forget(const WhiteboardPictureSource* source);
    void decodeLater(WhiteboardPictureSource* source, const QByteArray& bytes, QSize size);
    void decodeNext();
    void finishDecoding(const QImage& image);

    struct Job {
        QPointer<WhiteboardPictureSource> source;
        QByteArray bytes;
        QSize size;
    };

    QHash<QUrl, std::weak_ptr<WhiteboardPictureSource>> m_sources;
    std::deque<Job> m_jobs;
    // The source whose picture the worker decodes, while it does.
    std::optional<QPointer<WhiteboardPictureSource>> m_decoding;
    double m_scale = 1;
    qint64 m_used = 0;
    QThreadPool m_worker;
};
