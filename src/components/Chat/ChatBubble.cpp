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
    if (QLayoutItem* previous = m_rtfparent->takeAt(0)) {
        delete previous->widget();
        delete previous;
    }
    ++m_builds;
    m_builtWidth = width();
    const int fieldWidth = std::max(1, width() - m_icon->width() - kGap - 2 * kPadding);
    auto* holder = new QWidget(m_group);
    holder->setObjectName(QStringLiteral("holder"));
    m_rtfparent->insertWidget(0, holder);

    const std::optional<BubbleText> text = BubbleText::fromRecord(m_data, m_side);
    if (!text)
        return;

    auto* field = new Parlevox(holder);
    field->move(kPadding, kPadding);
    field->setSize(fieldWidth, 2 * kPadding);
    field->html = true;
    field->setType(Parlevox::DYNAMIC);
    field->autoScroll = true;
    field->importXML(text->body);
    m_rtf = field;

    const int height = int(std::ceil(field->_textRenderer->scrollHeight())) + 2 * kPadding;
    field->setSize(fieldWidth, height);
    // Now that every line fits, the text shows from its first line; the caret goes there
    // too, or the engine would scroll back to it when the bubble comes into view.
    field->setCaretIndex(0);
    field->_textRenderer->setScrollV(1);
    holder->setFixedHeight(height + 2 * kPadding);
    m_group->setFixedHeight(height + 2 * kPadding);
    setBubbleHeight(std::max(m_icon->height(), m_group->height()));
    QTimer::singleShot(kRenderDelayMs, field, &Parlevox::startrender);
    if (m_callbackfunction)
        m_callbackfunction({ { QStringLiteral("action"), renderFinished } });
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
    // A new height is the bubble's own sizing; only a new width changes the text.
    if (event->oldSize().width() != event->size().width() && m_builds > 0 && !m_rebuild.isActive())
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
