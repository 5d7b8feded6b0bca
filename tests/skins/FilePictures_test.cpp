/*
 * Checks the file pictures by size, by content and by caching. The tests ask FilePictures for a
 * picture at a density class and compare the pixmap with its base size, with the other pictures or
 * with an earlier answer. A class without a version of its own falls back to 160.
 */
#include "skins/DensityPictures.h"
#include "skins/File/FilePictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using Picture = FilePictures::Picture;

// Kept by hand: a picture missing from this list is not covered by the tests that loop over it.
constexpr Picture everyPicture[] = { Picture::Empty, Picture::File, Picture::Play, Picture::Add,
    Picture::Refresh, Picture::Close, Picture::Modify, Picture::Delete, Picture::PlayMusic };

// The share of the picture's pixels that are drawn on.
double coverage(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 drawn = 0;
    // The comparison adds 1 for any alpha above 0, so faint edge pixels count as drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    return double(drawn) / (image.width() * image.height());
}

} // namespace

TEST(FilePictures, EachDensityClassHasItsOwnSizeAndOthersTakeThe160Version)
{
    // 200 goes to 160, not to the nearer 240. A base side of 20 would be 20 * 480 / 160 = 60 at
    // 480.
    const struct {
        int densityClass;
        int version;
    } cases[] = { { 160, 160 }, { 240, 240 }, { 320, 320 }, { 480, 480 }, { 640, 640 },
        { 120, 160 }, { 200, 160 }, { 0, 160 }, { -320, 160 } };
    for (const Picture picture : everyPicture) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(picture) << " at " << c.densityClass);
            EXPECT_EQ(DensityPictures::supportedClass(c.densityClass), c.version);
            EXPECT_EQ(FilePictures::picture(picture, c.densityClass).size(),
                FilePictures::baseSize(picture) * c.version / 160);
        }
    }
}

TEST(FilePictures, EveryPictureIsDrawnAndDiffersFromTheOthers)
{
    for (const int densityClass : { 160, 640 }) {
        QList<QImage> drawn;
        for (const Picture picture : everyPicture) {
            SCOPED_TRACE(testing::Message() << int(picture) << " at " << densityClass);
            const QPixmap pixmap = FilePictures::picture(picture, densityClass);
            // Neither blank nor a filled square: a figure on a transparent ground.
            const double share = coverage(pixmap);
            EXPECT_GT(share, 0.05);
            EXPECT_LT(share, 0.95);
            // Brought to one size first, because images of different sizes are never equal and
            // would pass without differing in content.
            const QImage image = pixmap.toImage().scaled(16, 16);
            EXPECT_FALSE(drawn.contains(image));
            drawn << image;
        }
    }
}

TEST(FilePictures, AVersionIsPaintedOnce)
{
    const QPixmap first = FilePictures::picture(Picture::PlayMusic, 480);
    // Equal keys mean both pixmaps share the same data, so the second call did not paint again.
    EXPECT_EQ(FilePictures::picture(Picture::PlayMusic, 480).cacheKey(), first.cacheKey());
    EXPECT_NE(FilePictures::picture(Picture::PlayMusic, 320).cacheKey(), first.cacheKey());
}
