#include "PlayerCaption.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// One pass of a box blur over alpha values, glowBlur samples to each side, along the rows
// or along the columns.
std::vector<int> blurred(const std::vector<int>& alpha, int width, int height, bool rows)
{
    // The window is cut at both ends of a line but the divisor stays 5, so what lies beyond the
    // edge counts as transparent. A lone 255 becomes 51 in each of the five samples around it.
    const int radius = PlayerCaption::glowBlur;
    std::vector<int> out(alpha.size(), 0);
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) { return rows ? line * width + i : i * width + line; };
        for (int i = 0; i < length; ++i) {
            int sum = 0;
            for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k)
                sum += alpha[size_t(at(k))];
            out[size_t(at(i))] = sum / (2 * radius + 1);
        }
    }
    return out;
}

} // namespace

PlayerCaption::PlayerCaption(QWidget* parent)
    : QLabel(parent)
{
    // Markup in a caption is shown as typed, not interpreted.
    setTextFormat(Qt::PlainText);
    // The glow reaches this far beyond the letters and stays inside the label.
    setMargin(glowBlur);
}

void PlayerCaption::showCaption(const QString& text, int widest)
{
    QString measured = text.left(longestMeasured);
    if (measured.size() < text.size() && measured.back().isHighSurrogate())
        measured.chop(1);
    const int room = std::max(0, widest - 2 * margin());
    setText(fontMetrics().elidedText(measured, Qt::ElideRight, room));
    adjustSize();
    resize(std::min(width(), std::max(0, widest)), height());
}

void PlayerCaption::paintEvent(QPaintEvent*)
{
    if (m_picture.size() != size() || m_pictureText != text() || m_pictureFont != font()) {
        m_picture = glowingText();
        m_pictureText = text();
        m_pictureFont = font();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

QImage PlayerCaption::glowingText() const
{
    // The image is made in device pixels, while its ratio lets the painter go on using the label's
    // own coordinates. The blur below therefore counts device pixels.
    const qreal ratio = devicePixelRatioF();
    QImage letters(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    letters.setDevicePixelRatio(ratio);
    letters.fill(Qt::transparent);
    {
        QPainter painter(&letters);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), int(alignment()), text());
    }
    const int width = letters.width();
    const int height = letters.height();
    std::vector<int> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y * width + x)] = qAlpha(line[x]);
    }
    const std::vector<int> glow
        = blurred(blurred(alpha, width, height, true), width, height, false);
    QImage picture(letters.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A lone opaque pixel leaves 51 after the row pass and 10 after the column pass, which
            // gives an alpha of 200. Two side by side reach 20, and 400 is held to 255.
            const int a = std::min(255, glow[size_t(y * width + x)] * glowStrength);
            line[x] = qRgba(a, a, a, a); // white, premultiplied
        }
    }
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.drawImage(0, 0, letters);
    painter.end();
    return picture;
}
