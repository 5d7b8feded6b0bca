#pragma once

#include "skins/HSlider/HSliderSkin.h"

#include <QAbstractSlider>

class HSliderThumb;
class HSliderTrackHighLight;
class QLabel;

// The horizontal slider of the shared-media players: a track, a thumb, a value tip while
// the thumb is dragged, and a highlight bar from the left end to the thumb's centre in
// the accent colour. userChanged reports only the moves a user makes; values set by the
// program raise nothing, so a position bar that follows playback never seeks by itself.
class HSlider : public QAbstractSlider {
    Q_OBJECT
public:
    explicit HSlider(QWidget* parent = nullptr);
    ~HSlider() override;

    // The highlight's width: from the track's left end to the thumb's centre, rounded to
    // the nearest whole pixel (halves up). A range that is empty or reversed, or a value
    // that is not a number, puts the thumb at the left end.
    static int highlightWidth(double trackLeft, double trackWidth, double thumbWidth, double value,
        double minimum, double maximum);

    quint32 accentColor() const { return m_accentColor; }
    void setAccentColor(quint32 rgb);
    bool showTrackHighlight() const { return m_showTrackHighlight; }
    void setShowTrackHighlight(bool show);

    HSliderTrackHighLight* trackHighLight() const { return m_highlight; }
    HSliderThumb* thumb() const { return m_thumb; }
    QRect trackRect() const;
    QRect thumbRect() const;
    bool isTipShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void userChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    int valueAt(int x) const;
    void moveByUser(int value);
    template <typename Base> void asUser(Base&& base);
    void layoutHighlight();
    void updateThumb(bool over);
    void placeTip();

    const HSliderSkin& m_skin;
    HSliderTrackHighLight* m_highlight;
    HSliderThumb* m_thumb;
    QLabel* m_tip;
    quint32 m_accentColor = 0;
    bool m_showTrackHighlight = true;
    bool m_dragging = false;
    int m_dragOffset = 0;
};
