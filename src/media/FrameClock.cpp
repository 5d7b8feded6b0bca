#include "FrameClock.h"

#include <QDateTime>
#include <QPainter>

namespace {
// A white then a black block before the 32 bits tell a stamped picture from any other.
constexpr int guardBlocks = 2;
constexpr int dataBlocks = 32;
constexpr int totalBlocks = guardBlocks + dataBlocks;

bool bitAt(int block, quint32 value)
{
    if (block < guardBlocks)
        return block == 0;
    return (value >> (dataBlocks - 1 - (block - guardBlocks))) & 1u;
}
} // namespace

quint32 FrameClock::now()
{
    return quint32(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu);
}

int FrameClock::blockSize(const QSize& size)
{
    // Blocks on a multiple of 4 pixels stay crisp through 8x8 transforms.
    return std::max(4, (size.width() / totalBlocks) & ~3);
}

void FrameClock::stamp(QImage& picture, quint32 timeMs)
{
    const int block = blockSize(picture.size());
    if (block * totalBlocks > picture.width() || block > picture.height())
        return;
    QPainter painter(&picture);
    for (int i = 0; i < totalBlocks; ++i)
        painter.fillRect(i * block, 0, block, block, bitAt(i, timeMs) ? Qt::white : Qt::black);
}

std::optional<quint32> FrameClock::read(const QImage& picture)
{
    const int block = blockSize(picture.size());
    if (picture.isNull() || block * totalBlocks > picture.width() || block > picture.height())
        return std::nullopt;
    quint32 value = 0;
    for (int i = 0; i < totalBlocks; ++i) {
        // The block's middle half: its edges bleed into the neighbours after compression.
        int sum = 0;
        int count = 0;
        for (int y = block / 4; y < block - block / 4; ++y)
            for (int x = i * block + block / 4; x < (i + 1) * block - block / 4; ++x) {
                sum += qGray(picture.pixel(x, y));
                ++count;
            }
        const bool white = sum > 128 * count;
        if (i < guardBlocks) {
            if (white != (i == 0))
                return std::nullopt;
            continue;
        }
        value = (value << 1) | (white ? 1u : 0u);
    }
    return value;
}
