#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

class ChatBubble;
class Parlevox;

// The chat panel's list of bubbles, one full-width row each, top to bottom in the order
// they came. It places its rows itself: appending costs the same however long the class
// has run, and a row that changes its height moves only the rows below it. Only the
// rows in sight of the scroller are its children; the others wait on a hidden shelf, so
// painting costs the same after 50,000 messages as after ten, and they measure their
// text with one field the list lends them instead of each holding a field of its own.
class MessageList : public QWidget {
    Q_OBJECT
public:
    // The list tells its scroller its new height at most once a frame: each new height
    // changes the scroll bar's range and repaints it, and a busy class adds rows on
    // nearly every turn of the event loop.
    static constexpr int kHeightUpdateMs = 16;

    explicit MessageList(QWidget* parent = nullptr);

    void append(ChatBubble* bubble);
    // Takes the `count` oldest rows out of the list and deletes them; the rows below
    // move up, and a scroller keeps showing the same rows where they are still there.
    void removeFirst(int count);
    int count() const { return int(m_rows.size()); }
    ChatBubble* at(int index) const { return m_rows.at(index); }
    // The summed height of the rows. The list's own height follows within a frame.
    int contentHeight() const { return m_contentHeight; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Shows the rows that stand in the visible part of the list and hides the others.
    void showRowsInSight();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void restackFrom(int index);
    void updateHeightSoon();
    void updateHeight();
    QRect sight() const;
    // The first row whose bottom lies below `y`.
    int rowAt(int y) const;

    // A row's place in the list as it stands on the list.
    int placeOf(int index) const { return m_tops.at(index) - m_origin; }

    QWidget* m_shelf;
    Parlevox* m_measure;
    QList<ChatBubble*> m_rows;
    // The rows' tops, counted from where the first row ever added stood: taking the
    // oldest rows out moves the origin, not every row.
    QList<int> m_tops;
    int m_origin = 0;
    // The number of rows ever taken out: a row added as the n-th is at n - m_removed.
    qint64 m_removed = 0;
    QTimer m_heightUpdate;
    int m_contentHeight = 0;
    int m_shownFirst = 0;
    int m_shownEnd = 0;
};
