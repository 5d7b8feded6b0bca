#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// What the client asks of the device it runs on. One implementation serves the whole
// process: the desktop one, unless a test installs another (RecordingDeviceServices).
class DeviceServices : public QObject {
    Q_OBJECT
public:
    enum class Orientation { Portrait, Landscape };
    enum class Permission { Camera, Microphone };
    // Voice: played as a call; Media: played as music.
    enum class AudioMode { Voice, Media };

    using QObject::QObject;
    ~DeviceServices() override;

    static DeviceServices& instance();
    // Installs an implementation (null puts the desktop one back) and returns the one
    // installed before. The caller keeps ownership.
    static DeviceServices* install(DeviceServices* services);

    virtual void setOrientation(Orientation orientation) = 0;
    virtual void setKeepAwake(bool awake) = 0;
    // Hands an address to the device: its browser, or the app that serves the scheme.
    // False when the device does not take it.
    virtual bool openUrl(const QString& address) = 0;
    // Ends the application, also when asked before its event loop has started.
    virtual void exit() = 0;
    // From now on the back key pressed in this window is taken before any widget sees it
    // and announced as backKeyPressed.
    virtual void takeBackKey(QWidget* window) = 0;

    virtual bool isGranted(Permission permission) const = 0;
    // Asks the user. The answer (granted or not) comes later through `answer`, unless
    // the context has been destroyed by then; a request that fails never answers.
    virtual void requestPermission(
        Permission permission, QObject* context, std::function<void(bool granted)> answer)
        = 0;

    virtual void setAudioRouting(AudioMode mode, bool speakerphone) = 0;

signals:
    void backKeyPressed();
};
