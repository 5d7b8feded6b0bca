#include "components/Chat/ChatBubble.h"

#include "skins/PictureBook.h"
#include "text/Parlevox.h"
#include "text/TextRenderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

ChatBubble::ChatBubble(
    BubbleText::Side side, QJsonObject data, Callback callbackfunction, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_data(std::move(data))
    , m_callbackfunction(std::move(callbackfunction))
    , m_icon(new QLabel(this))
    , m_group(new QWidget(this))
    , m_rtfparent(new QVBoxLayout(m_group))
{
    const bool own = side == BubbleText::Side::Own;
    setObjectName(own ? QStringLiteral("MessageRight") : QStringLiteral("MessageLeft"));
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setPixmap(PictureBook::picture(
        own ? PictureBook::Picture::UserRight : PictureBook::Picture::UserLeft));
    m_icon->setFixedSize(PictureBook::baseSize(PictureBook::Picture::UserLeft));
    m_group->setObjectName(QStringLiteral("group"));
    m_rtfparent->setContentsMargins(0, 0, 0, 0);
    m_rtfparent->setSpacing(0);
    m_rtfparent->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    const Qt::Alignment vertical = own ? Qt::AlignBottom : Qt::AlignTop;
    if (own) {
        row->addWidget(m_group, 1, vertical);
        row->addWidget(m_icon, 0, vertical);
    } else {
        row->addWidget(m_icon, 0, vertical);
        row->addWidget(m_group, 1, vertical);
    }
    setBubbleHeight(m_icon->height());

    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(kRebuildDelayMs);
    connect(&m_rebuild, &QTimer::timeout, this, &ChatBubble::addParlevox);
}

void ChatBubble::addParlevox()
{
    dropField();
    ++m_builds;
    m_builtWidth = width();
    const std::optional<BubbleText> text = BubbleText::fromRecord(m_data, m_side);
    if (!text)
        return;
    if (m_measure) {
        const int height = layOut(*m_measure, *text, fieldWidth());
        // The measuring field goes back empty, as a new one would be.
        m_measure->clear();
        m_measure->_textRenderer->setScrollV(1);
        setTextHeight(height);
        m_fieldOwed = true;
    } else {
        makeField(*text);
    }
    if (m_callbackfunction)
        m_callbackfunction({ { QStringLiteral("action"), renderFinished } });
}

Parlevox* ChatBubble::rtf()
{
    if (m_fieldOwed)
        makeOwedField();
    return m_rtf;
}

void ChatBubble::putOutOfSight(Parlevox* measure)
{
    m_measure = measure;
    if (m_rtf) {
        dropField();
        m_fieldOwed = true;
    }
}

void ChatBubble::putInSight()
{
    m_measure = nullptr;
    // The list's width changed while the row was on the shelf: it is built at its new
    // width now, rather than shown at the old one until a rebuild a second later.
    if (m_builds > 0 && width() != m_builtWidth)
        addParlevox();
    else if (m_fieldOwed)
        makeOwedField();
}

int ChatBubble::fieldWidth() const
{
    return std::max(1, m_builtWidth - m_icon->width() - kGap - 2 * kPadding);
}

int ChatBubble::layOut(Parlevox& field, const BubbleText& text, int width)
{
    field.setSize(width, 2 * kPadding);
    field.html = true;
    field.setType(Parlevox::DYNAMIC);
    field.autoScroll = true;
    field.importXML(text.body);
    return int(std::ceil(field._textRenderer->scrollHeight())) + 2 * kPadding;
}

void ChatBubble::makeOwedField()
{
    m_fieldOwed = false;
    // The text was read when it was built or measured; it reads the same again.
    if (const std::optional<BubbleText> text = BubbleText::fromRecord(m_data, m_side))
        makeField(*text);
}

void ChatBubble::makeField(const BubbleText& text)
{
    m_fieldOwed = false;
    auto* holder = new QWidget(m_group);
    holder->setObjectName(QStringLiteral("holder"));
    m_rtfparent->insertWidget(0, holder);
    auto* field = new Parlevox(holder);
    field->move(kPadding, kPadding);
    const int height = layOut(*field, text, fieldWidth());
    field->setSize(field->viewWidth(), height);
    // Now that every line fits, the text shows from its first line; the caret goes there
    // too, or the engine would scroll back to it when the bubble comes into view.
    field->setCaretIndex(0);
    field->_textRenderer->setScrollV(1);
    m_rtf = field;
    holder->setFixedHeight(height + 2 * kPadding);
    setTextHeight(height);
    QTimer::singleShot(kRenderDelayMs, field, &Parlevox::startrender);
}

void ChatBubble::dropField()
{
    m_fieldOwed = false;
    if (QLayoutItem* previous = m_rtfparent->takeAt(0)) {
        delete previous->widget();
        delete previous;
    }
}

void ChatBubble::setTextHeight(int height)
{
    m_group->setFixedHeight(height + 2 * kPadding);
    setBubbleHeight(std::max(m_icon->height(), m_group->height()));
}

void ChatBubble::setBubbleHeight(int height)
{
    if (height == this->height() && minimumHeight() == height)
        return;
    setFixedHeight(height);
    emit heightChanged();
}

void ChatBubble::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new height is the bubble's own sizing; only a new width changes the text. The
    // width is held against the latest build's, not the event's old size: a row coming
    // back from the shelf gets its deferred resize with no old size at all.
    if (m_builds > 0 && event->size().width() != m_builtWidth && !m_rebuild.isActive())
        m_rebuild.start();
}

void ChatBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(m_group->geometry(), 6, 6);
}
