#include "components/Notice/BroadCastMarquee.h"

#include "util/WholeCharacters.h"

#include <QPainter>

#include <cmath>

namespace {

// The line is one line: breaks of every kind show as blanks.
QString oneLine(const QString& text)
{
    QString line = WholeCharacters::cut(text, BroadCastMarquee::kMaxShownLength);
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == u'\t')
            c = u' ';
    }
    return line;
}

} // namespace

BroadCastMarquee::BroadCastMarquee(QWidget* parent)
    : QWidget(parent)
    , m_timer(this)
{
    setObjectName(QStringLiteral("marquee"));
    m_TextFormat.setFontFamilies({ QStringLiteral("Verdana") });
    m_TextFormat.setFontPointSize(10);
    m_TextFormat.setForeground(QColor(0x0B333C));
    m_defaultFormat = m_TextFormat;
    m_BroadCastText.setText(oneLine(m_broadcastText));
    relayoutText();
    m_rect = QRect(0, 0, m_Width, int(std::ceil(m_lineHeight)));
    connect(&m_timer, &QTimer::timeout, this, &BroadCastMarquee::tick);
    m_timer.setInterval(t_delay);
    restart();
    setAttribute(Qt::WA_Hover);
}

void BroadCastMarquee::setBroadCastText(const QString& text)
{
    m_broadcastText = text;
    m_BroadCastText.setText(oneLine(text));
    // The ranges count characters of the old text and would colour the wrong ones in the new text.
    m_formats.clear();
    relayoutText();
    restart();
}

void BroadCastMarquee::setMarqueeWidth(int width)
{
    m_Width = width;
    m_rect.setWidth(width);
    applyWindow();
    restart();
}

void BroadCastMarquee::setDirection(const QString& direction)
{
    ScrollDirection = direction;
    restart();
}

void BroadCastMarquee::setBroadCastDeplay(int milliseconds)
{
    t_delay = milliseconds;
    // A running timer takes the new interval without a restart.
    m_timer.setInterval(milliseconds);
}

// Like any format, a default sets only its own attributes: the text keeps the others,
// and text set later takes the default with them.
void BroadCastMarquee::setDefaultTextFormat(const QTextCharFormat& format)
{
    m_defaultFormat.merge(format);
    if (!m_BroadCastText.text().isEmpty())
        m_formats.append({ 0, int(m_BroadCastText.text().size()), format });
    relayoutText();
    restart();
}

void BroadCastMarquee::setTextFormat(const QTextCharFormat& format, int first, int last)
{
    applyRange(format, first, last);
    restart();
}

void BroadCastMarquee::setFontSize(qreal size)
{
    QTextCharFormat format;
    // Family and colour are carried over from the last style. The weight is not set, so a bold
    // range applied earlier still shows through.
    format.setFontFamilies(m_TextFormat.fontFamilies().toStringList());
    format.setForeground(m_TextFormat.foreground());
    format.setFontPointSize(size);
    applyStyle(format);
}

void BroadCastMarquee::setFontFamily(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamilies({ family });
    format.setForeground(m_TextFormat.foreground());
    format.setFontPointSize(m_TextFormat.fontPointSize());
    applyStyle(format);
}

void BroadCastMarquee::setColor(const QColor& colour)
{
    QTextCharFormat format;
    format.setFontFamilies(m_TextFormat.fontFamilies().toStringList());
    format.setForeground(colour);
    format.setFontPointSize(m_TextFormat.fontPointSize());
    applyStyle(format);
}

void BroadCastMarquee::setFontWeight(bool bold)
{
    QTextCharFormat format;
    format.setFontFamilies(m_TextFormat.fontFamilies().toStringList());
    format.setForeground(m_TextFormat.foreground());
    format.setFontPointSize(m_TextFormat.fontPointSize());
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyStyle(format);
}

void BroadCastMarquee::applyStyle(const QTextCharFormat& format)
{
    // Remembered so that the style setters add up: setFontSize(14) and then setColor(red) give red
    // text of 14 points.
    m_TextFormat = format;
    applyRange(format, -1, -1);
}

void BroadCastMarquee::applyRange(const QTextCharFormat& format, int first, int last)
{
    const int length = int(m_BroadCastText.text().size());
    // Both ends negative mean the whole text; a negative last alone means up to the end.
    if (first < 0 && last < 0) {
        first = 0;
        last = length;
    }
    first = qBound(0, first, length);
    // The end is exclusive and held between first and the length. With 10 characters, 4 to 20
    // becomes 4 to 10, six characters, while 4 to 2 becomes 4 to 4 and changes nothing.
    last = qBound(first, last < 0 ? length : last, length);
    if (last > first) {
        // Later ranges are merged over earlier ones: a format sets only its own attributes.
        m_formats.append({ first, last - first, format });
        relayoutText();
    }
}

void BroadCastMarquee::relayoutText()
{
    QList<QTextLayout::FormatRange> formats;
    // The default format covers the whole text and goes first, so that the ranges after it win.
    formats.append({ 0, int(m_BroadCastText.text().size()), m_defaultFormat });
    formats.append(m_formats);
    m_BroadCastText.setFont(m_defaultFormat.font());
    m_BroadCastText.setFormats(formats);
    QTextOption option;
    // Without wrapping, the single line created below holds the whole text.
    option.setWrapMode(QTextOption::NoWrap);
    m_BroadCastText.setTextOption(option);
    m_BroadCastText.beginLayout();
    QTextLine line = m_BroadCastText.createLine();
    if (line.isValid())
        line.setPosition({ 0, 0 });
    m_BroadCastText.endLayout();
    // An empty text counts as width 0, which is how tick knows there is nothing to scroll; the
    // height is kept all the same.
    m_naturalWidth
        = line.isValid() && !m_BroadCastText.text().isEmpty() ? line.naturalTextWidth() : 0;
    m_lineHeight = line.isValid() ? line.height() : 0;
    update();
}

int BroadCastMarquee::textWidth() const
{
    return int(std::ceil(m_naturalWidth));
}

int BroadCastMarquee::textHeight() const
{
    return int(std::ceil(m_lineHeight));
}

void BroadCastMarquee::stop()
{
    m_timer.stop();
    m_rect.setHeight(textHeight());
    applyWindow();
}

void BroadCastMarquee::restart()
{
    // Stopping first also brings the window's height up to date with the latest layout.
    stop();
    if (!m_broadcastText.isEmpty())
        m_timer.start();
}

void BroadCastMarquee::tick()
{
    const int width = textWidth();
    if (width == 0) {
        stop();
        return;
    }
    int x = m_rect.x();
    // With a text 300 wide in a window of 200, x climbs by 5 to 305, where the text has left on
    // the left side. The next x is -200, which draws it at 200, just beyond the right edge. The
    // other way x falls to -305 and then returns to 0, so the text starts again at the left edge.
    if (ScrollDirection.toLower() == QLatin1String("left"))
        x = x <= width ? x + m_step : -(m_DefaultText_X + m_Width);
    else
        x = std::abs(x) <= width ? x - m_step : m_DefaultText_X;
    m_rect.moveLeft(x);
    applyWindow();
}

void BroadCastMarquee::applyWindow()
{
    update();
}

void BroadCastMarquee::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect shown(m_DefaultText_X, m_DefaultText_X, m_rect.width(), m_rect.height());
    painter.setClipRect(shown);
    // An x of 40 draws the text from -40, so its first 40 pixels are clipped away.
    m_BroadCastText.draw(&painter, QPointF(m_DefaultText_X - m_rect.x(), m_DefaultText_X));
}

void BroadCastMarquee::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // For an empty text the timer is not running, and leaveEvent must not start it either.
    if (!m_broadcastText.isEmpty())
        m_timer.stop();
}

void BroadCastMarquee::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!m_broadcastText.isEmpty())
        m_timer.start();
}
