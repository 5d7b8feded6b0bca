#pragma once

#include <QPixmap>

// The pictures of the video tiles and their copies, drawn here rather than taken from
// artwork.
namespace VideoPictures {

QPixmap camera(int side);
QPixmap close(int side);
QPixmap minimise(int side);
QPixmap grid(int side);
QPixmap show(int side);
QPixmap hide(int side);

} // namespace VideoPictures
