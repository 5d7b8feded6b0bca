#pragma once

#include <QImage>
#include <QLabel>

// The caption over a playing video: plain text with a white glow. The video beneath it
// changes with every picture, so the caption is painted on every picture too; it draws
// the glowing text from a picture made once per text, font and size, where a graphics
// effect would lay out the text and blur it anew each time.
class PlayerCaption : public QLabel {
    Q_OBJECT
public:
    static constexpr int glowBlur = 2;
    static constexpr int glowStrength = 20;

    explicit PlayerCaption(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage glowingText() const;

    QImage m_picture;
    QString m_pictureText;
    QFont m_pictureFont;
};
