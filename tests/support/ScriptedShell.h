#pragma once

#include "classroom/ClassroomShell.h"
#include "model/ICommunication.h"
#include "platform/DeviceServices.h"

#include <QJsonObject>
#include <QStringList>

// A classroom shell without widgets that records, in order, every call the dispatcher
// and the signalling session make on it, including what reaches its tabs and
// components, and, while it lives, what they ask of the device. Tests set which parts
// exist.
class ScriptedShell : public ClassroomShell {
public:
    // Device services that write into the shell's record: "portrait", "landscape",
    // "browser <address>" and "exit app".
    class Device : public DeviceServices {
    public:
        explicit Device(ScriptedShell& shell);
        ~Device() override;

        void setOrientation(Orientation orientation) override;
        void setKeepAwake(bool) override { }
        bool openUrl(const QString& address) override;
        void exit() override;
        void takeBackKey(QWidget*) override { }
        bool isGranted(Permission) const override { return false; }
        void requestPermission(Permission, QObject*, std::function<void(bool)>) override { }
        void setAudioRouting(AudioMode, bool) override { }

    private:
        ScriptedShell& m_shell;
        DeviceServices* m_previous;
    };

    // A tab view or component: records each message as "<name> <compact json>".
    class Part : public ICommunication {
    public:
        Part(ScriptedShell& shell, QString name)
            : m_shell(shell)
            , m_name(std::move(name))
        {
        }
        void setMessage(const QJsonObject& message) override;

    private:
        ScriptedShell& m_shell;
        QString m_name;
    };

    // Which parts exist. Selecting tab 2 builds the shared-screen tab, as the shell's
    // tab navigator does.
    bool whiteboardBuilt = false;
    bool shareScreenBuilt = false;
    bool componentsPresent = true;
    bool sharedMediaPaneVisible = false;
    bool publisherRunning = false;

    // The calls so far, one line each; `take` returns them and starts a new record.
    QStringList events;
    QStringList take();

    void selectNavItem(int index) override;
    void selectTab(int index) override;
    void navchangeHandler(int index) override;
    ICommunication* whiteboardView() override;
    ICommunication* shareScreenView() override;
    ICommunication* chat() override;
    ICommunication* callTheRollRespond() override;
    ICommunication* sharedMediaPlayer() override;
    void showCallTheRollPane() override;
    bool isSharedMediaPaneVisible() const override { return sharedMediaPaneVisible; }
    void resetSharedMediaPlayer() override;
    void hideSharedMediaPane() override;
    void openbrowser(const QString& title, const QString& url) override;
    void communication(const QJsonObject& command) override;
    void stopHandCountdown() override;
    void showFloorIcons(bool hasFloor) override;
    bool hasPublisher() const override { return publisherRunning; }
    void createPublisher(
        const QJsonObject& videoSettings, const QJsonObject& audioSettings) override;
    void removePublisher() override;
    void communion(const QString& word) override;
    void alert(const QString& text) override;
    void dismissAlert(const QString& text) override;
    void openForceExit() override;
    void pushBrowserView() override;

    // The compact JSON text of an object, as the events write it.
    static QString json(const QJsonObject& object);

private:
    Part m_whiteboard { *this, QStringLiteral("whiteboard") };
    Part m_shareScreen { *this, QStringLiteral("sharescreen") };
    Part m_chat { *this, QStringLiteral("chat") };
    Part m_callTheRoll { *this, QStringLiteral("calltheroll") };
    Part m_player { *this, QStringLiteral("fileplayer") };
    Device m_device { *this };
};
