#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// A picture that flows with the text as one placeholder character. It knows the
// identifier of its picture (what a chat body names it by) and, while registered with a
// field, the index of its placeholder.
class Sprite {
public:
    Sprite(QString identifier, QImage picture);

    const QString& identifier() const { return m_identifier; }
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    void setWidth(qreal width) { m_width = width; }
    void setHeight(qreal height) { m_height = height; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QString name() const { return QString::number(m_index); }
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool cache) { m_cacheAsBitmap = cache; }

    // Draws the picture into the rectangle it was placed at.
    void draw(class QPainter& painter, const QRectF& target);

private:
    QString m_identifier;
    QImage m_picture;
    QPixmap m_cached;
    qreal m_width;
    qreal m_height;
    int m_index = -1;
    bool m_cacheAsBitmap = false;
};
