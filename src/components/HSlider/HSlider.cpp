#include "components/HSlider/HSlider.h"

#include "components/HSlider/HSliderThumb.h"
#include "components/HSlider/HSliderTrackHighLight.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

HSlider::HSlider(QWidget* parent)
    : QAbstractSlider(parent)
    , m_skin(HSliderSkin::standard())
    , m_highlight(new HSliderTrackHighLight(m_skin, this))
    , m_thumb(new HSliderThumb(m_skin, this))
    , m_tip(new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint))
{
    setOrientation(Qt::Horizontal);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(m_skin.minimumHeight);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setMinimumSize(m_skin.tipMinimumWidth, m_skin.tipMinimumHeight);
    m_tip->setAutoFillBackground(true);
    QPalette tipPalette = m_tip->palette();
    tipPalette.setColor(QPalette::Window, m_skin.tipFill);
    tipPalette.setColor(QPalette::WindowText, m_skin.tipText);
    m_tip->setPalette(tipPalette);
    m_tip->hide();
    m_highlight->setHighlightColor(QColor::fromRgb(m_accentColor));
    layoutHighlight();
}

HSlider::~HSlider() = default;

int HSlider::highlightWidth(double trackLeft, double trackWidth, double thumbWidth, double value,
    double minimum, double maximum)
{
    const double range = maximum - minimum;
    double offset = range > 0 ? (value - minimum) / range * (trackWidth - thumbWidth) : 0;
    if (!std::isfinite(offset))
        offset = 0;
    return int(std::floor(trackLeft + offset + thumbWidth / 2 + 0.5));
}

void HSlider::setAccentColor(quint32 rgb)
{
    m_accentColor = rgb & 0xFFFFFF;
    m_highlight->setHighlightColor(QColor::fromRgb(m_accentColor));
}

void HSlider::setShowTrackHighlight(bool show)
{
    m_showTrackHighlight = show;
    m_highlight->setVisible(show);
}

QRect HSlider::trackRect() const
{
    return { 0, (height() - m_skin.trackHeight) / 2, width(), m_skin.trackHeight };
}

QRect HSlider::thumbRect() const
{
    const QRect track = trackRect();
    const double range = double(maximum()) - minimum();
    const double offset = range > 0
        ? (double(sliderPosition()) - minimum()) / range * (track.width() - m_skin.thumbWidth)
        : 0;
    return { track.left() + int(std::lround(offset)), (height() - m_skin.thumbHeight) / 2,
        m_skin.thumbWidth, m_skin.thumbHeight };
}

bool HSlider::isTipShown() const
{
    return m_tip->isVisible();
}

QSize HSlider::sizeHint() const
{
    return { 160, std::max(m_skin.minimumHeight, m_skin.thumbHeight) };
}

QSize HSlider::minimumSizeHint() const
{
    return { m_skin.thumbWidth * 2, m_skin.minimumHeight };
}

void HSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(m_skin.disabledOpacity);
    m_skin.paintTrack(painter, trackRect());
}

void HSlider::updateThumb(bool over)
{
    m_thumb->setGeometry(thumbRect());
    auto state = HSliderSkin::ThumbState::Up;
    if (!isEnabled())
        state = HSliderSkin::ThumbState::Disabled;
    else if (m_dragging)
        state = HSliderSkin::ThumbState::Down;
    else if (over)
        state = HSliderSkin::ThumbState::Over;
    m_thumb->setState(state);
}

void HSlider::changeEvent(QEvent* event)
{
    QAbstractSlider::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateThumb(false);
}

void HSlider::resizeEvent(QResizeEvent* event)
{
    QAbstractSlider::resizeEvent(event);
    layoutHighlight();
}

int HSlider::valueAt(int x) const
{
    const int span = trackRect().width() - m_skin.thumbWidth;
    if (span <= 0 || maximum() <= minimum())
        return minimum();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - m_skin.thumbWidth / 2, span);
}

void HSlider::moveByUser(int value)
{
    const int before = this->value();
    setSliderPosition(value);
    if (this->value() != before)
        emit userChanged(this->value());
}

template <typename Base> void HSlider::asUser(Base&& base)
{
    const int before = value();
    base();
    if (value() != before)
        emit userChanged(value());
}

void HSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const QRect thumb = thumbRect();
    m_dragging = true;
    setSliderDown(true);
    // A press on the thumb holds it where it was taken; a press on the track (or on the
    // highlight over it) brings the thumb's centre to the pressed point.
    m_dragOffset = thumb.contains(at) ? at.x() - thumb.center().x() : 0;
    if (!thumb.contains(at))
        moveByUser(valueAt(at.x()));
    placeTip();
    m_tip->show();
    updateThumb(true);
}

void HSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        updateThumb(thumbRect().contains(event->position().toPoint()));
        return;
    }
    moveByUser(valueAt(event->position().toPoint().x() - m_dragOffset));
    placeTip();
}

void HSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_tip->hide();
    setSliderDown(false);
    updateThumb(true);
}

void HSlider::keyPressEvent(QKeyEvent* event)
{
    asUser([&] { QAbstractSlider::keyPressEvent(event); });
}

void HSlider::wheelEvent(QWheelEvent* event)
{
    asUser([&] { QAbstractSlider::wheelEvent(event); });
}

void HSlider::leaveEvent(QEvent* event)
{
    QAbstractSlider::leaveEvent(event);
    updateThumb(false);
}

void HSlider::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    layoutHighlight();
}

void HSlider::layoutHighlight()
{
    const QRect track = trackRect();
    const int width = highlightWidth(
        track.left(), track.width(), m_skin.thumbWidth, sliderPosition(), minimum(), maximum());
    m_highlight->setGeometry(
        track.left(), track.top(), std::max(0, width - track.left()), track.height());
    updateThumb(m_thumb->state() == HSliderSkin::ThumbState::Over);
}

void HSlider::placeTip()
{
    m_tip->setText(QString::number(sliderPosition()));
    m_tip->adjustSize();
    const QRect thumb = thumbRect();
    const QPoint anchor = mapToGlobal(QPoint(thumb.center().x(), 0));
    m_tip->move(anchor.x() - m_tip->width() / 2, anchor.y() + m_skin.tipOffsetY);
}
