#pragma once

#include "media/PictureLayout.h"

#include <QImage>

#include <memory>

namespace testsupport {

// A picture in the memory the picture converter's own pictures get, with guard bytes
// behind it: FFmpeg is not built with the address sanitizer, so a write its scaler makes
// past the memory shows only in the guard.
class GuardedPicture {
public:
    explicit GuardedPicture(QSize size);

    QImage& image() { return m_image; }
    // How many bytes past the memory's end were written.
    qsizetype overrun() const;

private:
    struct Free {
        void operator()(uchar* memory) const;
    };

    PictureLayout m_layout;
    std::unique_ptr<uchar, Free> m_memory;
    QImage m_image;
};

} // namespace testsupport
