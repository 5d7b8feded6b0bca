/*
 * Writes 32-bit values into pictures, reads them back, and checks the signed difference between
 * two values across the wrap.
 */
#include "media/FrameClock.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(FrameClock, StampReadsBackAtEverySize)
{
    for (const QSize size :
        { QSize(640, 480), QSize(320, 240), QSize(176, 144), QSize(1280, 720) }) {
        for (const quint32 value : { 0u, 1u, 0x80000001u, 0xffffffffu, 123456789u }) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            FrameClock::stamp(picture, value);
            EXPECT_EQ(FrameClock::read(picture), value) << size.width() << "x" << size.height();
        }
    }
}

TEST(FrameClock, UnstampedOrTinyPicturesReadNothing)
{
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(Qt::white);
    // Zero is a valid stamp, so a blank picture must be told apart from one stamped with 0.
    EXPECT_FALSE(FrameClock::read(plain));
    plain.fill(Qt::black);
    EXPECT_FALSE(FrameClock::read(plain));
    QImage tiny(40, 4, QImage::Format_RGB32);
    FrameClock::stamp(tiny, 5); // too small to hold the blocks: left alone
    EXPECT_FALSE(FrameClock::read(tiny));
    EXPECT_FALSE(FrameClock::read(QImage()));
}

TEST(FrameClock, ElapsedCrossesTheWrap)
{
    // 0x10 - 0xfffffff0 wraps to 0x20, or 32. Read as signed, going from 100 to 90 gives -10, not
    // a huge positive number.
    EXPECT_EQ(FrameClock::elapsed(0xfffffff0u, 0x10u), 0x20);
    EXPECT_EQ(FrameClock::elapsed(100, 90), -10);
}
