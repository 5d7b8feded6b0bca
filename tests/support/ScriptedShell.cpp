/*
 * Turns calls on the classroom shell into lines of one shared event list, so a test can compare
 * the exact order of what happened. The parts and the device services hold a reference to the
 * shell and append to the same list, which puts their lines in sequence with the shell's own. A
 * few calls also change the public flags, and those flags decide which views later lookups return.
 */
#include "ScriptedShell.h"

#include <QJsonDocument>

QString ScriptedShell::json(const QJsonObject& object)
{
    // QJsonObject keeps its keys sorted, so the text does not depend on the order of insertion and
    // can be compared as a string.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void ScriptedShell::Part::setMessage(const QJsonObject& message)
{
    // A part named "chat" that receives {"a":1} records the line: chat {"a":1}
    m_shell.events.append(m_name + u' ' + json(message));
}

QStringList ScriptedShell::take()
{
    QStringList taken;
    // Swapping with an empty list returns the record and clears it in one step, so the next call
    // sees only newer events.
    taken.swap(events);
    return taken;
}

void ScriptedShell::selectNavItem(int index)
{
    events.append(QStringLiteral("nav %1").arg(index));
}

void ScriptedShell::selectTab(int index)
{
    events.append(QStringLiteral("tab %1").arg(index));
    // Sets the flag that makes shareScreenView() return a part from now on; selecting another tab
    // does not unset it.
    if (index == 2)
        shareScreenBuilt = true;
}

void ScriptedShell::navchangeHandler(int index)
{
    events.append(QStringLiteral("navchange %1").arg(index));
    // Navigating to index 2 builds the tab just as selectTab() does, but the event has its own
    // word, so a test can tell the two routes apart.
    if (index == 2)
        shareScreenBuilt = true;
}

ICommunication* ScriptedShell::whiteboardView()
{
    // Null tells the caller that this tab has not been built; a test sets the flag itself, as no
    // call here does.
    return whiteboardBuilt ? &m_whiteboard : nullptr;
}

ICommunication* ScriptedShell::shareScreenView()
{
    return shareScreenBuilt ? &m_shareScreen : nullptr;
}

ICommunication* ScriptedShell::chat()
{
    return componentsPresent ? &m_chat : nullptr;
}

ICommunication* ScriptedShell::callTheRollRespond()
{
    return componentsPresent ? &m_callTheRoll : nullptr;
}

ICommunication* ScriptedShell::sharedMediaPlayer()
{
    return componentsPresent ? &m_player : nullptr;
}

void ScriptedShell::showCallTheRollPane()
{
    events.append(QStringLiteral("show calltheroll pane"));
}

void ScriptedShell::resetSharedMediaPlayer()
{
    events.append(QStringLiteral("resetplayer"));
}

void ScriptedShell::hideSharedMediaPane()
{
    // The flag changes with the event, so isSharedMediaPaneVisible() answers false right after
    // this call.
    sharedMediaPaneVisible = false;
    events.append(QStringLiteral("hide media pane"));
}

void ScriptedShell::openbrowser(const QString& title, const QString& url)
{
    events.append(QStringLiteral("openbrowser %1 %2").arg(title, url));
}

void ScriptedShell::communication(const QJsonObject& command)
{
    events.append(QStringLiteral("communication ") + json(command));
}

void ScriptedShell::stopHandCountdown()
{
    events.append(QStringLiteral("stop countdown"));
}

void ScriptedShell::showFloorIcons(bool hasFloor)
{
    // The line names the icon shown, not the state: having the floor records "show handoff".
    events.append(hasFloor ? QStringLiteral("show handoff") : QStringLiteral("show handon"));
}

void ScriptedShell::createPublisher(
    const QJsonObject& videoSettings, const QJsonObject& audioSettings)
{
    publisherRunning = true;
    // Only the two publish flags are recorded. Video {"publish":true} with empty audio settings
    // gives "publisher camera=true mic=false", because a missing value reads as false.
    events.append(
        QStringLiteral("publisher camera=%1 mic=%2")
            .arg(videoSettings.value(QStringLiteral("publish")).toBool() ? "true" : "false",
                audioSettings.value(QStringLiteral("publish")).toBool() ? "true" : "false"));
}

void ScriptedShell::removePublisher()
{
    publisherRunning = false;
    events.append(QStringLiteral("remove publisher"));
}

void ScriptedShell::communion(const QString& word)
{
    events.append(QStringLiteral("communion ") + word);
}

void ScriptedShell::alert(const QString& text)
{
    events.append(QStringLiteral("alert ") + text);
}

void ScriptedShell::dismissAlert(const QString& text)
{
    events.append(QStringLiteral("dismiss ") + text);
}

ScriptedShell::Device::Device(ScriptedShell& shell)
    : m_shell(shell)
    , m_previous(DeviceServices::install(this))
{
}

ScriptedShell::Device::~Device()
{
    DeviceServices::install(m_previous);
}

void ScriptedShell::Device::setOrientation(Orientation orientation)
{
    // Every orientation other than Portrait is recorded as "landscape".
    m_shell.events.append(orientation == Orientation::Portrait ? QStringLiteral("portrait")
                                                               : QStringLiteral("landscape"));
}

bool ScriptedShell::Device::openUrl(const QString& address)
{
    // The word "browser" marks an address given to the device, while the shell's own openbrowser()
    // records "openbrowser" with a title. Success is reported without opening anything.
    m_shell.events.append(QStringLiteral("browser ") + address);
    return true;
}

void ScriptedShell::Device::exit()
{
    m_shell.events.append(QStringLiteral("exit app"));
}

void ScriptedShell::openForceExit()
{
    events.append(QStringLiteral("force exit"));
}

void ScriptedShell::pushBrowserView()
{
    events.append(QStringLiteral("push BrowserView"));
}
