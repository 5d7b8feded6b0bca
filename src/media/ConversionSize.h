#pragma once

#include <QSize>

// How large a received stream's pictures are converted for a box they are shown in:
// each side the smaller of the stream's own and the box's. A box larger than the stream
// (a share that claims more than it sends, a tile wider than the camera) gets the
// stream's own size and scales it up when painting, so nothing is allocated beyond what
// the stream carries; a smaller box gets its own size, so nothing is converted larger
// than it is shown. An empty box asks for the stream's own size. Every conversion size
// of a received stream comes from here.
class ConversionSize {
public:
    ConversionSize() = delete;

    static QSize forBox(QSize stream, QSize box);
};
