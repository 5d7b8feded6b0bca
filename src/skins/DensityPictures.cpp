/*
 * Shares painted pictures through Qt's pixmap cache, keyed by family, number and density class.
 */
#include "skins/DensityPictures.h"

#include <QPixmapCache>

#include <array>

int DensityPictures::supportedClass(int densityClass)
{
    constexpr std::array classes { 160, 240, 320, 480, 640 };
    for (const int known : classes) {
        if (known == densityClass)
            return known;
    }
    return 160;
}

QPixmap DensityPictures::cached(
    const QString& family, int picture, int densityClass, const std::function<QPixmap()>& paint)
{
    // For example "FilePictures/2/240". The cache is application-wide, so each family needs a name
    // of its own.
    const QString key = QStringLiteral("%1/%2/%3").arg(family).arg(picture).arg(densityClass);
    QPixmap pixmap;
    // The cache may drop entries when full; a dropped picture is painted again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = paint();
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}
