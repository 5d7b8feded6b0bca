#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

// The pictures the client draws itself come in the density class they are asked for
// (160, 240, 320, 480 or 640 dpi; any other class is taken as 160), and each is painted
// once and kept in the application's pixmap cache, so that none outlives the application.
class DensityPictures {
public:
    DensityPictures() = delete;

    static int supportedClass(int densityClass);
    // The picture of `family` numbered `picture` at `densityClass` (already supported),
    // painted by `paint` the first time it is asked for.
    static QPixmap cached(const QString& family, int picture, int densityClass,
        const std::function<QPixmap()>& paint);
};
