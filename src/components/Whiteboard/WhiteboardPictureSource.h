#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

class WhiteboardPictureStore;

// One address among a canvas's pictures: fetched once and decoded once, however many
// picture objects show it, and given up with the last of them (a fetch still under way
// is then aborted). It is decoded at the largest size it is drawn at on screen, never
// above its own size or the store's bound, and only when the store's budget holds it.
class WhiteboardPictureSource : public QObject {
    Q_OBJECT
public:
    enum class State { Loading, Decoding, Ready, OverBudget, Failed };

    WhiteboardPictureSource(WhiteboardPictureStore& store, const QUrl& address);
    ~WhiteboardPictureSource() override;

    const QUrl& address() const { return m_address; }
    State state() const { return m_state; }
    // The picture's own size, known once its header has been read.
    QSize ownSize() const { return m_ownSize; }
    const QImage& image() const { return m_image; }
    // A picture object draws it this large, in canvas units; an empty size means at
    // its own size.
    void want(QSizeF drawnSize);

signals:
    // The state changed: the own size is known, or the picture is there or never will be.
    void changed();

private:
    friend class WhiteboardPictureStore;
    void fetched(const QByteArray& bytes);
    void decoded(const QImage& image);
    void fail();

    QPointer<WhiteboardPictureStore> m_store;
    QUrl m_address;
    State m_state = State::Loading;
    QSize m_ownSize;
    QSizeF m_wanted;
    bool m_wantsOwnSize = false;
    QImage m_image;
    qint64 m_reserved = 0;
    // Of those, the fetched bytes that wait to be decoded.
    qint64 m_waitingBytes = 0;
};
