#pragma once

#include <QSize>
#include <QtGlobal>

// Where a 32-bit RGB picture that FFmpeg's scaler writes lies in memory. The scaler's
// vector code writes whole groups of pixels, past the end of a row whose width is not a
// multiple of the group, and wants its rows aligned: each row is aligned as FFmpeg aligns
// its own and holds whole groups, and the memory ends in the padding FFmpeg keeps behind
// the buffers its vector code touches.
struct PictureLayout {
    int stride = 0; // bytes from one row to the next
    qsizetype bytes = 0; // every row and the padding behind the last

    // None for an empty size or one FFmpeg refuses.
    static PictureLayout rgb32(QSize size);
};
