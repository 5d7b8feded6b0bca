#pragma once

#include <QImage>
#include <QLabel>

// The caption over a playing video: plain text with a white glow. The video beneath it
// changes with every picture, so the caption is painted on every picture too; it draws
// the glowing text from a picture made once per text, font and size, where a graphics
// effect would lay out the text and blur it anew each time. A caption is a peer's name:
// it is cut to the width it may take, so that neither its layout nor its glow picture
// grows with the name's length.
class PlayerCaption : public QLabel {
    Q_OBJECT
public:
    static constexpr int glowBlur = 2;
    static constexpr int glowStrength = 20;
    // More characters than any box is wide in pixels are never measured.
    static constexpr qsizetype longestMeasured = 1024;

    explicit PlayerCaption(QWidget* parent = nullptr);

    // Shows the text, elided at its end to at most `widest` pixels, glow included.
    void showCaption(const QString& text, int widest);
    // The glowing picture last painted, at most as large as the caption.
    QSize pictureSize() const { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage glowingText() const;

    QImage m_picture;
    QString m_pictureText;
    QFont m_pictureFont;
};
