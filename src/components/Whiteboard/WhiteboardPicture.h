#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QUrl>

// A picture of the canvas or the page behind it, loaded from its address. A picture
// that fails to load or decode, or is larger than `maxSide` on a side, stays empty.
class WhiteboardPicture : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int maxSide = 8192;

    explicit WhiteboardPicture(QGraphicsItem* parent = nullptr);

    // Loads the address; a size that is not empty scales the picture to it.
    void load(const QUrl& address, QSizeF size = {});
    void clear();
    bool isLoaded() const { return !m_pixmap.isNull(); }
    // Decodes bounded picture bytes; a null image for anything else.
    static QImage decode(const QByteArray& bytes);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void loaded();

private:
    QPixmap m_pixmap;
    QSizeF m_size;
    // Answers to an earlier load are dropped.
    quint64 m_generation = 0;
};
