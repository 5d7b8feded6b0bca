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
    const qint64 added = m_removed + m_rows.size();
    m_rows.append(bubble);
    m_tops.append(m_origin + m_contentHeight);
    m_contentHeight += bubble->height();
    connect(bubble, &ChatBubble::heightChanged, this, [this, added] {
        const qint64 at = added - m_removed;
        if (at >= 0 && at < m_rows.size())
            restackFrom(int(at));
    });
    showRowsInSight();
    updateHeightSoon();
}

void MessageList::removeFirst(int count)
{
    count = std::min(count, int(m_rows.size()));
    if (count <= 0)
        return;
    const int newOrigin = count < m_rows.size() ? m_tops.at(count) : m_origin + m_contentHeight;
    const int gone = newOrigin - m_origin;
    for (int i = 0; i < count; ++i)
        delete m_rows.at(i);
    m_rows.remove(0, count);
    m_tops.remove(0, count);
    m_removed += count;
    m_origin = newOrigin;
    m_contentHeight -= gone;
    m_shownFirst = std::max(0, m_shownFirst - count);
    m_shownEnd = std::max(0, m_shownEnd - count);
    for (int i = m_shownFirst; i < m_shownEnd; ++i)
        m_rows.at(i)->move(0, placeOf(i));
    // What was in sight stays in sight: the scroller moves up with the rows.
    const QWidget* viewport = parentWidget();
    auto* scroller
        = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    if (scroller)
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->value() - gone);
    updateHeightSoon();
    showRowsInSight();
}

void MessageList::restackFrom(int index)
{
    int top = m_tops.at(index);
    for (int i = index; i < m_rows.size(); ++i) {
        ChatBubble* row = m_rows.at(i);
        m_tops[i] = top;
        if (row->y() != top - m_origin)
            row->move(0, top - m_origin);
        top += row->height();
    }
    m_contentHeight = top - m_origin;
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
        if (placeOf(middle) + m_rows.at(middle)->height() <= y)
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
            row->move(0, placeOf(i));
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
