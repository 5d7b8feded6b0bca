#pragma once

#include <QGraphicsObject>
#include <QUrl>

#include <memory>

class WhiteboardPictureSource;
class WhiteboardPictureStore;

// A picture of the canvas or the page behind it, shown from its address through the
// canvas's picture store. A picture that fails to load or decode, or is larger than the
// store's `maxSide` on a side, stays empty; one that the store's budget cannot hold
// shows its frame without content.
class WhiteboardPicture : public QGraphicsObject {
    Q_OBJECT
public:
    explicit WhiteboardPicture(QGraphicsItem* parent = nullptr);
    ~WhiteboardPicture() override;

    // Shows the address, drawn `size` canvas units large; an empty size draws it at its
    // own size.
    void load(WhiteboardPictureStore& store, const QUrl& address, QSizeF size = {});
    void clear();
    // Whether its content is there to draw.
    bool isLoaded() const;
    // Whether it stands as its frame only, past the budget.
    bool isFrameOnly() const;
    // The pixels it is drawn from (empty until loaded).
    QSize decodedSize() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void follow();

    std::shared_ptr<WhiteboardPictureSource> m_source;
    QSizeF m_drawnSize;
    QSizeF m_size;
};
