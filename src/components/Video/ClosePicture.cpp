/*
 * Shows a picture at its own size and closes the window it was given, which must outlive it, when
 * the mouse is released.
 */
#include "components/Video/ClosePicture.h"

ClosePicture::ClosePicture(const QPixmap& picture, QWidget* window, QWidget* parent)
    : QLabel(parent)
    , m_window(window)
{
    setPixmap(picture);
    setCursor(Qt::PointingHandCursor);
    adjustSize();
}

void ClosePicture::mouseReleaseEvent(QMouseEvent*)
{
    m_window->close();
}
