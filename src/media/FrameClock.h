#pragma once

#include <QImage>

#include <optional>

// The capture time written into a picture as a row of black and white blocks along its
// top edge, so the delay from capture to display can be read back after the picture went
// through a lossy encoder, a server and a decoder. The time is the low 32 bits of the
// wall clock in milliseconds, which every process on the machine shares.
class FrameClock {
public:
    static quint32 now();
    static void stamp(QImage& picture, quint32 timeMs);
    static std::optional<quint32> read(const QImage& picture);
    // Milliseconds from `captured` to `later`, across a wrap of the 32-bit counter.
    static qint64 elapsed(quint32 captured, quint32 later) { return qint32(later - captured); }

private:
    static int blockSize(const QSize& size);
};
