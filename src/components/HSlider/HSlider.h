#pragma once

#include <QAbstractSlider>
#include <QStyle>

class HSliderThumb;
class HSliderTrackHighLight;
class QLabel;
class QStyleOptionSlider;

// The horizontal slider of the shared-media players: a track, a thumb, a value tip while
// the thumb is dragged, and a highlight bar from the left end to the thumb's centre in
// the accent colour. It wears HSliderSkin; its parts are its children of the skin's part
// names, placed by its style and drawn by it. userChanged reports only the moves a user
// makes; values set by the program raise nothing, so a position bar that follows playback
// never seeks by itself.
//
// Setting a property raises its pending flag, and the properties pass applies each raised
// one to the highlight. A style value named "accentColor" or "showTrackHighlight" (a
// dynamic property of that name), or a change of the whole style, raises the flag of
// that name (of both) again: the stored property is applied anew, the style's own value
// is never read.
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    QStyleOptionSlider styleOption() const;
    QRect partRect(QStyle::SubControl part) const;
    int valueAt(int x) const;
    void moveByUser(int value);
    template <typename Base> void asUser(Base&& base);
    void restyle(bool accentColor, bool showTrackHighlight);
    void commitProperties();
    void layoutParts();
    void layoutHighlight();
    void setThumbHovered(bool hovered);
    void placeTip();

    QWidget* m_track;
    HSliderTrackHighLight* m_highlight;
    HSliderThumb* m_thumb;
    QLabel* m_tip;
    quint32 m_accentColor = 0;
    bool m_showTrackHighlight = true;
    bool m_accentColorPending = true;
    bool m_showTrackHighlightPending = true;
    bool m_dragging = false;
    bool m_thumbHovered = false;
    int m_dragOffset = 0;
};
