/*
 * Takes one line of text and sends it as a public chat message, above a backdrop that closes the
 * bar when clicked. The send button and the return key only emit submitRequested; the receiver is
 * expected to call submit, which checks, sends, and on success clears and hides the bar. Bar and
 * backdrop are siblings under the host and are shown, hidden and placed together.
 */
#include "components/ChatBar/ChatBar.h"

#include "components/ChatBar/ChatBarStyle.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "text/ChatBody.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ChatBar::ChatBar(QWidget* host)
    : QWidget(host)
    , m_backdrop(new QPushButton(host))
    , m_chatmsg(new QLineEdit(this))
{
    m_backdrop->setObjectName("chatbackdrop");
    m_backdrop->setStyleSheet(ChatBarStyle::backdrop);
    connect(m_backdrop, &QPushButton::clicked, this, &ChatBar::hideBar);

    setObjectName("chatgroup");
    setAutoFillBackground(true);
    QPalette fill = palette();
    fill.setColor(QPalette::Window, QColor(ChatBarStyle::bar));
    setPalette(fill);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(
        ChatBarStyle::marginX, ChatBarStyle::marginY, ChatBarStyle::marginX, ChatBarStyle::marginY);
    m_chatmsg->setObjectName("chatmsg");
    m_chatmsg->setProperty("skin", "TextInputSkin");
    m_chatmsg->setPlaceholderText("说点什么吧");
    auto* sendButton = new QPushButton("发送", this);
    sendButton->setObjectName("sendchat");
    sendButton->setProperty("skin", "ChatControlBarButton");
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("cancelchat");
    cancel->setProperty("skin", "ChatControlBarButton");
    auto* close = new QPushButton("×", this);
    close->setObjectName("closechat");
    close->setProperty("skin", "ChatControlBarButton");
    close->setFixedWidth(ChatBarStyle::closeWidth);
    row->addWidget(m_chatmsg, 1);
    row->addWidget(sendButton);
    row->addWidget(cancel);
    row->addWidget(close);
    connect(sendButton, &QPushButton::clicked, this, &ChatBar::submitRequested);
    // Return clicks the button instead of emitting the signal itself, so both ways share one path.
    connect(m_chatmsg, &QLineEdit::returnPressed, sendButton, &QPushButton::click);
    connect(cancel, &QPushButton::clicked, this, &ChatBar::hideBar);
    connect(close, &QPushButton::clicked, this, &ChatBar::hideBar);
    hideBar();
}

void ChatBar::showBar()
{
    m_backdrop->show();
    // The backdrop is raised first and the bar after it; the other order would leave the bar
    // covered.
    m_backdrop->raise();
    show();
    raise();
    m_chatmsg->setFocus();
}

// The typed text is kept, so a cancelled message is still there when the bar opens again.
void ChatBar::hideBar()
{
    m_backdrop->hide();
    hide();
}

void ChatBar::submit()
{
    // A gagged participant gets no alert, and the bar stays open with its text.
    if (User::gag->contains(SignallingProtocol::on))
        return;
    const QString text = m_chatmsg->text();
    if (text.isEmpty()) {
        Alerts::message("请输入消息!");
        return;
    }
    // A character no XML document can hold would make the body unreadable for every peer.
    const QString body = ChatBody::fromTypedText(text).toDocument(ChatBody::Layout::OneLine);
    if (!ShellMessages::send(ShellMessages::publicMessage(body, QDateTime::currentDateTime()))) {
        // Kept for another try: nothing reached the room.
        Alerts::message("网络未连接，消息未发送。");
        return;
    }
    m_chatmsg->clear();
    hideBar();
}

void ChatBar::place(const QRect& bar)
{
    // The backdrop takes the host's size at this moment, and nothing in this class follows a later
    // resize, so place has to be called again then. The bar's rectangle is in the host's
    // coordinates.
    m_backdrop->setGeometry(parentWidget()->rect());
    setGeometry(bar);
}
