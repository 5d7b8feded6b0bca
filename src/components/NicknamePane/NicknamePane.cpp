/*
 * Fills a title window with the nickname field and puts two buttons into its control bar. The
 * buttons only emit submitRequested and cancelRequested; present and submit act when they are
 * called. The window belongs to someone else and is held by reference, so it has to outlive this
 * content.
 */
#include "components/NicknamePane/NicknamePane.h"

#include "components/NicknamePane/NicknamePaneStyle.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "components/superwindow/TitleWindowButton.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "platform/Alerts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Blanks, tabs and line breaks at both ends; other white space belongs to the name.
QString trimBlanks(const QString& text)
{
    const auto isBlank
        = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    // For " a b " begin stops at 1 and end at 4, which leaves "a b". For a text of blanks alone
    // begin runs up to end, the second loop does nothing and the result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

NicknamePane::NicknamePane(IntelligentTitleWindow& pane)
    : QWidget(pane.content())
    , m_pane(pane)
    , m_username(new QLineEdit(User::username, this))
{
    setGeometry(pane.content()->rect());
    auto* label = new QLabel("新昵称", this);
    label->setGeometry(NicknamePaneStyle::label);
    m_username->setObjectName("username");
    m_username->setProperty("skin", "UsernameTextInputSkin");
    m_username->setGeometry(NicknamePaneStyle::input);
    // The buttons are children of the window, not of this content, because they sit in its control
    // bar.
    auto* confirm = new QPushButton("确定", &pane);
    confirm->setObjectName("submitprofile");
    confirm->setProperty("skin", "controlBarButton");
    auto* cancel = new QPushButton("取消", &pane);
    cancel->setObjectName("exitprofile");
    cancel->setProperty("skin", "controlBarButton");
    pane.setControlBarContent({ confirm, cancel });
    connect(confirm, &QPushButton::clicked, this, &NicknamePane::submitRequested);
    connect(cancel, &QPushButton::clicked, this, &NicknamePane::cancelRequested);
}

void NicknamePane::present()
{
    m_pane.btnMax()->hide();
    m_pane.presentCentred(true);
}

void NicknamePane::submit()
{
    const QString name = trimBlanks(m_username->text());
    // The window stays open here, so the user can correct the name.
    if (name.isEmpty()) {
        Alerts::message("请填写新昵称。");
        return;
    }
    ShellMessages::send(ShellMessages::nicknameChange(name));
    // The window closes at once, without waiting for an answer to the message.
    m_pane.hide();
}
