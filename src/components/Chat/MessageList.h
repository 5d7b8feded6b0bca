#pragma once

#include <QList>
#include <QWidget>

class ChatBubble;

// The chat panel's list of bubbles, one full-width row each, top to bottom in the order
// they came. It places its rows itself: appending costs the same however long the class
// has run, and a row that changes its height moves only the rows below it.
class MessageList : public QWidget {
    Q_OBJECT
public:
    explicit MessageList(QWidget* parent = nullptr);

    void append(ChatBubble* bubble);
    int count() const { return int(m_rows.size()); }
    ChatBubble* at(int index) const { return m_rows.at(index); }
    // The summed height of the rows.
    int contentHeight() const { return m_contentHeight; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restackFrom(int index);

    QList<ChatBubble*> m_rows;
    QList<int> m_tops;
    int m_contentHeight = 0;
};
