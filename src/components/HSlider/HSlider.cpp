/*
 * Turns mouse, key and wheel input into slider values and keeps the part widgets in line with
 * them. The style decides where groove and handle lie; layoutParts() copies those boxes to the
 * track and thumb and then derives the highlight from them, after every resize, value or range
 * change and restyle. Mouse moves go through moveByUser(), keys and wheel through asUser(), and
 * both emit userChanged only if the value really changed. Colour and visibility of the highlight
 * pass through pending flags that commitProperties() clears.
 */
#include "components/HSlider/HSlider.h"

#include "components/HSlider/HSliderThumb.h"
#include "components/HSlider/HSliderTrackHighLight.h"
#include "skins/SkinStyle.h"

#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cmath>

namespace {

// These names are matched in event() against dynamic properties set on the slider.
constexpr char kAccentColor[] = "accentColor";
constexpr char kShowTrackHighlight[] = "showTrackHighlight";
constexpr int kPreferredWidth = 160;

} // namespace

HSlider::HSlider(QWidget* parent)
    : QAbstractSlider(parent)
    , m_track(new QWidget(this))
    , m_highlight(new HSliderTrackHighLight(this))
    , m_thumb(new HSliderThumb(this))
    , m_tip(new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint))
{
    m_track->setObjectName(QStringLiteral("track"));
    m_track->setFocusPolicy(Qt::NoFocus);
    m_track->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->setObjectName(QStringLiteral("dataTip"));
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->hide();
    // Lets eventFilter() see resizes of the highlight that come from elsewhere.
    m_highlight->installEventFilter(this);
    setOrientation(Qt::Horizontal);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("skin", QStringLiteral("HSliderSkin"));
    // The pending flags start out true, so this first pass hands the default colour and visibility
    // to the highlight.
    commitProperties();
    layoutParts();
}

HSlider::~HSlider() = default;

// The offset is the thumb's travel, which is the track less one thumb width. With the track at 5,
// 160 wide, a thumb of 20 and value 50 of 0 to 100, it is 0.5 * 140 = 70, and the result is
// floor(5 + 70 + 10 + 0.5) = 85. trackLeft is part of that sum, so layoutHighlight() subtracts it
// to get the bar's own width, 80.
int HSlider::highlightWidth(double trackLeft, double trackWidth, double thumbWidth, double value,
    double minimum, double maximum)
{
    const double range = maximum - minimum;
    double offset = range > 0 ? (value - minimum) / range * (trackWidth - thumbWidth) : 0;
    // Casting a NaN or an infinity to int would be undefined, so such an offset counts as zero.
    if (!std::isfinite(offset))
        offset = 0;
    return int(std::floor(trackLeft + offset + thumbWidth / 2 + 0.5));
}

void HSlider::setAccentColor(quint32 rgb)
{
    // Only the 24 colour bits are kept: 0xFF112233 is stored as 0x112233.
    m_accentColor = rgb & 0xFFFFFF;
    m_accentColorPending = true;
    commitProperties();
}

void HSlider::setShowTrackHighlight(bool show)
{
    m_showTrackHighlight = show;
    m_showTrackHighlightPending = true;
    commitProperties();
}

// Flags raised by the properties or by a style change are applied at once: nothing here
// batches them, and a pass that waited would leave the bar a frame behind the property.
void HSlider::commitProperties()
{
    if (m_showTrackHighlightPending) {
        m_highlight->setVisible(m_showTrackHighlight);
        m_showTrackHighlightPending = false;
    }
    if (m_accentColorPending) {
        m_highlight->setHighlightColor(m_accentColor);
        m_accentColorPending = false;
    }
    update();
}

void HSlider::restyle(bool accentColor, bool showTrackHighlight)
{
    // A flag that is already pending stays raised, whatever the arguments say.
    m_accentColorPending = m_accentColorPending || accentColor;
    m_showTrackHighlightPending = m_showTrackHighlightPending || showTrackHighlight;
    commitProperties();
    layoutParts();
}

// A dynamic property of another name raises no flag but still lays out the parts anew, since the
// style may measure differently afterwards. Setting "skin" in the constructor comes through here
// too, so the part widgets must exist by then.
bool HSlider::event(QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        restyle(name == kAccentColor, name == kShowTrackHighlight);
    }
    return QAbstractSlider::event(event);
}

void HSlider::changeEvent(QEvent* event)
{
    QAbstractSlider::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle(true, true);
}

// layoutHighlight() resizes the bar and so can enter this filter again. That ends by itself,
// because setting a geometry the widget already has sends no resize event.
bool HSlider::eventFilter(QObject* watched, QEvent* event)
{
    // Whoever resizes the bar, it goes back to the width the value gives it.
    if (watched == m_highlight && event->type() == QEvent::Resize)
        layoutHighlight();
    return QAbstractSlider::eventFilter(watched, event);
}

QStyleOptionSlider HSlider::styleOption() const
{
    QStyleOptionSlider option;
    option.initFrom(this);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.orientation = Qt::Horizontal;
    option.minimum = minimum();
    option.maximum = maximum();
    option.sliderPosition = sliderPosition();
    option.sliderValue = value();
    option.singleStep = singleStep();
    option.pageStep = pageStep();
    // A drag outranks hovering: the thumb stays drawn as pressed even when the pointer has left
    // it.
    if (m_dragging) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    } else if (m_thumbHovered) {
        option.activeSubControls = QStyle::SC_SliderHandle;
    }
    return option;
}

QRect HSlider::partRect(QStyle::SubControl part) const
{
    const QStyleOptionSlider option = styleOption();
    return style()->subControlRect(QStyle::CC_Slider, &option, part, this);
}

QRect HSlider::trackRect() const
{
    return partRect(QStyle::SC_SliderGroove);
}

QRect HSlider::thumbRect() const
{
    return partRect(QStyle::SC_SliderHandle);
}

bool HSlider::isTipShown() const
{
    return m_tip->isVisible();
}

QSize HSlider::sizeHint() const
{
    // The style has to be polished in before its handle can be measured for the size.
    ensurePolished();
    return { kPreferredWidth, std::max(minimumHeight(), thumbRect().height()) };
}

QSize HSlider::minimumSizeHint() const
{
    ensurePolished();
    return { thumbRect().width() * 2, std::max(minimumHeight(), thumbRect().height()) };
}

void HSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QStyleOptionSlider option = styleOption();
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void HSlider::resizeEvent(QResizeEvent* event)
{
    QAbstractSlider::resizeEvent(event);
    layoutParts();
}

// The reverse of highlightWidth(): it takes the x where the thumb's centre should be. With a track
// at 0, 160 wide, and a thumb of 20, x = 80 gives 80 - 10 = 70 of 140, which is 50 in a range of 0
// to 100. Points beyond either end give the minimum or maximum.
int HSlider::valueAt(int x) const
{
    const QRect track = trackRect();
    const int thumbWidth = thumbRect().width();
    const int span = track.width() - thumbWidth;
    // A track no wider than the thumb leaves no travel to divide by, and an empty range has just
    // one value.
    if (span <= 0 || maximum() <= minimum())
        return minimum();
    return QStyle::sliderValueFromPosition(
        minimum(), maximum(), x - track.left() - thumbWidth / 2, span);
}

// setSliderPosition() keeps the value within the range, so the signal carries the value actually
// reached. Dragging on past an end changes nothing and emits nothing.
void HSlider::moveByUser(int value)
{
    const int before = this->value();
    setSliderPosition(value);
    if (this->value() != before)
        emit userChanged(this->value());
}

// Wraps a base class handler that sets the value itself. The comparison around the call tells a
// user's change from an event that had no effect, and one event emits at most one signal.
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
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const QRect thumb = thumbRect();
    m_dragging = true;
    // Makes isSliderDown() true for the whole drag; AudioPlayer relies on it to hold back its
    // position updates.
    setSliderDown(true);
    // A press on the thumb holds it where it was taken; a press on the track (or on the
    // highlight over it) brings the thumb's centre to the pressed point.
    m_dragOffset = thumb.contains(at) ? at.x() - thumb.center().x() : 0;
    if (!thumb.contains(at))
        moveByUser(valueAt(at.x()));
    // Placed before it is shown, so the tip does not flash up at its previous spot.
    placeTip();
    m_tip->show();
    update();
}

void HSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        setThumbHovered(thumbRect().contains(event->position().toPoint()));
        return;
    }
    // A thumb taken 4 pixels right of its centre has offset 4, so a pointer at x = 84 counts as 80
    // and the thumb does not jump.
    moveByUser(valueAt(event->position().toPoint().x() - m_dragOffset));
    placeTip();
}

void HSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_tip->hide();
    setSliderDown(false);
    // Moves during a drag do not update the hover state, so it is worked out again here.
    setThumbHovered(thumbRect().contains(event->position().toPoint()));
    update();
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
    setThumbHovered(false);
}

void HSlider::setThumbHovered(bool hovered)
{
    // Mouse moves call this constantly; only a real change is worth a repaint.
    if (hovered == m_thumbHovered)
        return;
    m_thumbHovered = hovered;
    update();
}

// Reached for values set by the program as well as by the user, so the parts follow both.
void HSlider::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    layoutParts();
}

void HSlider::layoutParts()
{
    // Track and thumb must be placed first, because layoutHighlight() reads their geometry.
    m_track->setGeometry(trackRect());
    m_thumb->setGeometry(thumbRect());
    layoutHighlight();
    update();
}

void HSlider::layoutHighlight()
{
    const QRect track = m_track->geometry();
    const int width = highlightWidth(
        track.left(), track.width(), m_thumb->width(), sliderPosition(), minimum(), maximum());
    // The bar never gets a negative width, even if the style returns odd boxes.
    m_highlight->setGeometry(
        track.left(), track.top(), std::max(0, width - track.left()), track.height());
}

void HSlider::placeTip()
{
    // The text comes before adjustSize(), since the tip's width depends on it. A 30 pixel tip in a
    // 20 pixel place then moves (20 - 30) / 2 = -5 pixels and stays centred. The tip is a window
    // of its own, hence the global coordinates.
    m_tip->setText(QString::number(sliderPosition()));
    m_tip->adjustSize();
    // The style gives the tip's place at its least size; wider text keeps its centre.
    const QRect place = partRect(SkinStyle::SC_SliderDataTip);
    m_tip->move(
        mapToGlobal(QPoint(place.left() + (place.width() - m_tip->width()) / 2, place.top())));
}
