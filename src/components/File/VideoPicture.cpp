/*
 * Paints the last picture it was given, or the skin's background colour while that picture is
 * null.
 */
#include "components/File/VideoPicture.h"

#include "skins/File/SharedMediaSkin.h"

#include <QPainter>

VideoPicture::VideoPicture(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before a paint, so both branches of paintEvent() must
    // cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void VideoPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), SharedMediaSkin::standard().pictureBackground);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
