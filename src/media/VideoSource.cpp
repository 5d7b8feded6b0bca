/*
 * Stores a valid, changed capture mode before calling applyMode(), which can then read it.
 */
#include "VideoSource.h"

VideoSource::VideoSource(QObject* parent)
    : QObject(parent)
{
}

void VideoSource::setMode(QSize size, int fps)
{
    if (size.isEmpty() || fps <= 0 || (size == m_size && fps == m_fps))
        return;
    m_size = size;
    m_fps = fps;
    applyMode();
}
