#include "components/Player/PlayerCaption.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
// The caption painted over black, as over a dark video.
QImage overBlack(PlayerCaption& caption)
{
    QImage image(caption.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    caption.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

int countWhere(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y));
    return count;
}
} // namespace

// Dark letters in a white glow that stays inside the label; a new text is painted anew.
TEST(PlayerCaption, PaintsTheTextInAWhiteGlowAndFollowsItsChanges)
{
    PlayerCaption caption;
    caption.setText("Ada");
    caption.adjustSize();
    const QImage ada = overBlack(caption);
    const int white = countWhere(ada, [](QRgb p) { return qGray(p) > 230; });
    const int dark = countWhere(ada, [](QRgb p) { return qGray(p) < 40; });
    EXPECT_GT(white, 20);
    // The letters stay dark inside their glow: the middle row goes from white to dark.
    const int middle = ada.height() / 2;
    bool letterInGlow = false;
    for (int x = 1; x < ada.width(); ++x)
        letterInGlow = letterInGlow
            || (qGray(ada.pixel(x - 1, middle)) > 200 && qGray(ada.pixel(x, middle)) < 100);
    EXPECT_TRUE(letterInGlow);
    EXPECT_GT(dark, 0);
    EXPECT_EQ(caption.text(), "Ada");

    caption.setText("Grace Hopper");
    caption.adjustSize();
    const QImage grace = overBlack(caption);
    EXPECT_GT(grace.width(), ada.width());
    EXPECT_GT(countWhere(grace, [](QRgb p) { return qGray(p) > 230; }), white);
}
