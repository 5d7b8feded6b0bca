#include "media/ConversionSize.h"

#include <gtest/gtest.h>

// Each side the smaller of the stream's and the box's: a claim larger than the stream
// costs no more than the stream itself.
TEST(ConversionSize, NeverBeyondTheStreamsOwnSize)
{
    struct Case {
        QSize stream;
        QSize box;
        QSize converted;
    };
    for (const Case& c : {
             Case { { 640, 480 }, { 8192, 8192 }, { 640, 480 } }, // a share claiming more
             Case { { 640, 480 }, { 250, 250 }, { 250, 250 } }, // a tile
             Case { { 640, 480 }, { 800, 300 }, { 640, 300 } }, // wider and lower
             Case { { 640, 480 }, { 640, 480 }, { 640, 480 } },
             Case { { 640, 480 }, {}, { 640, 480 } }, // no box: the stream's own
             Case { { 640, 480 }, { 0, 300 }, { 640, 480 } },
             Case { {}, { 320, 240 }, {} }, // nothing decoded yet
         }) {
        EXPECT_EQ(ConversionSize::forBox(c.stream, c.box), c.converted)
            << c.box.width() << "x" << c.box.height();
    }
}
