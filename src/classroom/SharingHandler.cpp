#include "classroom/SharingHandler.h"

#include "classroom/ClassroomShell.h"
#include "classroom/DelayedCalls.h"
#include "classroom/MessageValues.h"
#include "model/App.h"
#include "model/ICommunication.h"
#include "model/User.h"
#include "net/SignallingProtocol.h"

#include <QJsonObject>

using namespace SignallingProtocol;

SharingHandler::SharingHandler(ClassroomShell& shell, DelayedCalls& delays, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
    , m_delays(delays)
{
}

void SharingHandler::shareScreen(const QJsonObject& message)
{
    const QJsonValue status = message.value(Key::status);
    const int serial = ++m_shareScreenMessages;
    ICommunication* view = m_shell.shareScreenView();
    m_shell.selectNavItem(ClassroomShell::ShareScreenTab);
    m_shell.selectTab(ClassroomShell::ShareScreenTab);
    if (view) {
        view->setMessage(message);
        // The end of a shared screen goes back to the whiteboard.
        if (MessageValues::text(status) == off) {
            m_shell.selectNavItem(ClassroomShell::WhiteboardTab);
            m_shell.selectTab(ClassroomShell::WhiteboardTab);
        }
    } else {
        // The tab is being built; its view takes the message once it stands, unless a
        // later one has reached it already: a share that ended within the second stays ended.
        m_delays.after(shareScreenDelayMs, [this, message, serial] {
            if (serial != m_shareScreenMessages)
                return;
            if (ICommunication* built = m_shell.shareScreenView())
                built->setMessage(message);
        });
    }

    const QString id = MessageValues::text(message.value(Key::id));
    if (const RecordPtr entry = App::userlist().find(id)) {
        entry->set(Key::sharescreen, status);
        App::userlist().refresh(entry);
        if (MessageValues::isOwn(id))
            User::sharescreen = MessageValues::text(status);
    }
}

void SharingHandler::showSharedScreen()
{
    m_shell.selectNavItem(ClassroomShell::ShareScreenTab);
    m_shell.navchangeHandler(ClassroomShell::ShareScreenTab);
}

void SharingHandler::showBrowser(const QJsonObject& message)
{
    m_shell.openbrowser(MessageValues::text(message.value(Key::title)),
        MessageValues::text(message.value(Key::url)));
}

void SharingHandler::closeAllFiles()
{
    if (!m_shell.isSharedMediaPaneVisible())
        return;
    m_shell.resetSharedMediaPlayer();
    m_shell.hideSharedMediaPane();
}

void SharingHandler::sharedMediaCommand(const QJsonObject& message)
{
    // The sender's own player has already acted on the command.
    if (MessageValues::isOwn(MessageValues::text(message.value(Key::id))))
        return;
    if (!m_shell.isSharedMediaPaneVisible())
        return;
    // The message's type becomes the action: type "filebrowserplay" is passed on as action
    // "filebrowserplay", the key under which the players' communication methods look.
    if (ICommunication* player = m_shell.sharedMediaPlayer())
        player->setMessage({ { Key::action, message.value(Key::type) } });
}
