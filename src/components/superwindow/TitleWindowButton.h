#pragma once

#include <QAbstractButton>

// One of the four title-bar buttons of a titled pane: an 18 by 18 button without a
// label, whose skin draws a fill with a two-stop gradient under the button's icon. Hover
// and press lighten the fill with white; a disabled button is drawn at half opacity.
class TitleWindowButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { Minimize, Maximize, Restore, Close };

    TitleWindowButton(Glyph glyph, QWidget* parent = nullptr);

    Glyph glyph() const { return m_glyph; }
    QSize sizeHint() const override { return { side, side }; }

    static constexpr int side = 18;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
};
