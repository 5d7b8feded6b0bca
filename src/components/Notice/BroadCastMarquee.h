#pragma once

#include <QRect>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

// One line of plain text that runs through a window as wide as the component: the
// window moves `m_step` pixels every `t_delay` ms, starts again from the right edge
// once the text has passed, and stops while the pointer rests on it. A restart goes
// on from the current offset.
class BroadCastMarquee : public QWidget {
    Q_OBJECT
public:
    // The line shows at most this much of a text; a notice is one line, not a book.
    static constexpr int kMaxShownLength = 4096;

    explicit BroadCastMarquee(QWidget* parent = nullptr);

    // The text of a marquee that was given none.
    static QString placeholder() { return QStringLiteral("broadcast message"); }

    // "left" in any letter case runs the text to the left; any other value the other
    // way. Changed directly, it takes effect at the next tick without a restart.
    QString ScrollDirection = QStringLiteral("left");

    QString BroadCastText() const { return m_broadcastText; }
    void setBroadCastText(const QString& text);
    int marqueeWidth() const { return m_Width; }
    void setMarqueeWidth(int width);
    void setDirection(const QString& direction);
    void setBroadCastDeplay(int milliseconds);
    void setDefaultTextFormat(const QTextCharFormat& format);
    // Applies the format to the characters from `first` to `last` (both -1: all).
    void setTextFormat(const QTextCharFormat& format, int first = -1, int last = -1);
    void setFontSize(qreal size);
    void setFontFamily(const QString& family);
    void setColor(const QColor& colour);
    void setFontWeight(bool bold);

    // The window's x: how far the text has run.
    int offset() const { return m_rect.x(); }
    const QRect& window() const { return m_rect; }
    bool isRunning() const { return m_timer.isActive(); }
    // The width of the current text, in pixels.
    int textWidth() const;
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void relayoutText();
    void applyRange(const QTextCharFormat& format, int first, int last);
    void applyStyle(const QTextCharFormat& format);
    void stop();
    void restart();
    void tick();
    void applyWindow();

    QString m_broadcastText = placeholder();
    int m_step = 5;
    int t_delay = 100;
    int m_DefaultText_X = 0;
    int m_Width = 0;
    QRect m_rect;
    QTimer m_timer;
    QTextLayout m_BroadCastText;
    QTextCharFormat m_defaultFormat;
    QTextCharFormat m_TextFormat;
    QList<QTextLayout::FormatRange> m_formats;
    qreal m_naturalWidth = 0;
    qreal m_lineHeight = 0;
};
