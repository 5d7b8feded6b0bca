#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The classroom's chat bar `chatgroup`: a line for one chat message with send, cancel
// and close, over a backdrop that closes it when tapped outside.
class ChatBar : public QWidget {
    Q_OBJECT
public:
    // The backdrop covers `host`, which also holds the bar.
    explicit ChatBar(QWidget* host);

    QLineEdit* input() const { return m_chatmsg; }

    void showBar();
    void hideBar();
    // The shell's `submitchat`: sends the typed text as a public message unless the
    // participant is gagged; an empty text is refused with an alert.
    void submit();
    // The bar's place; the backdrop takes the whole host.
    void place(const QRect& bar);

signals:
    // The send button or the return key.
    void submitRequested();

private:
    QPushButton* m_backdrop;
    QLineEdit* m_chatmsg;
};
