#include "components/Chat/MessageList.h"

#include "components/Chat/ChatBubble.h"

#include <QResizeEvent>

#include <algorithm>

MessageList::MessageList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("msggroup"));
}

void MessageList::append(ChatBubble* bubble)
{
    bubble->setParent(this);
    bubble->setGeometry(0, m_contentHeight, width(), bubble->height());
    m_rows.append(bubble);
    m_tops.append(m_contentHeight);
    m_contentHeight += bubble->height();
    connect(bubble, &ChatBubble::heightChanged, this, [this, bubble] {
        // Rows are never removed, so a row's place is found from its top.
        const auto top = std::lower_bound(m_tops.cbegin(), m_tops.cend(), bubble->y());
        const int at = int(top - m_tops.cbegin());
        if (at < m_rows.size() && m_rows.at(at) == bubble)
            restackFrom(at);
    });
    bubble->show();
    setMinimumHeight(m_contentHeight);
    updateGeometry();
}

void MessageList::restackFrom(int index)
{
    int top = m_tops.at(index);
    for (int i = index; i < m_rows.size(); ++i) {
        ChatBubble* row = m_rows.at(i);
        m_tops[i] = top;
        if (row->y() != top)
            row->move(0, top);
        top += row->height();
    }
    m_contentHeight = top;
    setMinimumHeight(m_contentHeight);
    updateGeometry();
}

QSize MessageList::sizeHint() const
{
    return { width(), m_contentHeight };
}

QSize MessageList::minimumSizeHint() const
{
    return { 0, m_contentHeight };
}

void MessageList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() == event->size().width())
        return;
    for (ChatBubble* row : std::as_const(m_rows))
        row->resize(width(), row->height());
}
