#include "components/Chat/MessageList.h"

#include "components/Chat/ChatBubble.h"
#include "text/Parlevox.h"

#include <QAbstractScrollArea>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

MessageList::MessageList(QWidget* parent)
    : QWidget(parent)
    , m_shelf(new QWidget(this))
    , m_measure(new Parlevox(m_shelf))
{
    setObjectName(QStringLiteral("msggroup"));
    // Growing at the bottom exposes only the new rows; the rest need no repaint.
    setAttribute(Qt::WA_StaticContents);
    m_shelf->hide();
    m_heightUpdate.setSingleShot(true);
    m_heightUpdate.setInterval(kHeightUpdateMs);
    connect(&m_heightUpdate, &QTimer::timeout, this, &MessageList::updateHeight);
}

void MessageList::append(ChatBubble* bubble)
{
    bubble->setParent(m_shelf);
    bubble->putOutOfSight(m_measure);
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
    showRowsInSight();
    updateHeightSoon();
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
    updateHeightSoon();
    showRowsInSight();
}

void MessageList::updateHeightSoon()
{
    // Until the scroller shows its bar, a new height may bring it, and with it a new
    // width for every row: rows built meanwhile would be built twice.
    const QWidget* viewport = parentWidget();
    const auto* scroller
        = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!scroller || !scroller->verticalScrollBar()->isVisible()) {
        updateHeight();
        return;
    }
    if (!m_heightUpdate.isActive())
        m_heightUpdate.start();
}

void MessageList::updateHeight()
{
    setMinimumHeight(m_contentHeight);
    updateGeometry();
}

QRect MessageList::sight() const
{
    // Inside a scroller the parent is its viewport. A row makes its field when it comes
    // into sight, before the move that brings it is painted, so no margin is needed:
    // a margin would make fields for rows that a class scrolls past without showing.
    const QWidget* viewport = parentWidget();
    const int height = viewport ? viewport->height() : this->height();
    return QRect(0, -y(), width(), height);
}

int MessageList::rowAt(int y) const
{
    int low = 0;
    int high = int(m_rows.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (m_tops.at(middle) + m_rows.at(middle)->height() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void MessageList::showRowsInSight()
{
    const QRect area = sight();
    const int first = rowAt(area.top());
    const int end = std::min(int(m_rows.size()), rowAt(area.bottom()) + 1);
    for (int i = m_shownFirst; i < m_shownEnd && i < m_rows.size(); ++i) {
        if (i < first || i >= end) {
            m_rows.at(i)->setParent(m_shelf);
            m_rows.at(i)->putOutOfSight(m_measure);
        }
    }
    for (int i = first; i < end; ++i) {
        ChatBubble* row = m_rows.at(i);
        if (row->parentWidget() != this) {
            row->setParent(this);
            row->putInSight();
            row->show();
        }
    }
    m_shownFirst = first;
    m_shownEnd = end;
}

void MessageList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    showRowsInSight();
}

QSize MessageList::sizeHint() const
{
    return { width(), minimumHeight() };
}

QSize MessageList::minimumSizeHint() const
{
    return { 0, minimumHeight() };
}

void MessageList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        for (ChatBubble* row : std::as_const(m_rows))
            row->resize(width(), row->height());
    }
    showRowsInSight();
}
