#pragma once

#include "platform/DeviceServices.h"

#include <QPointer>
#include <QWidget>

// The device services of a desktop session: addresses go to the desktop's browser (http
// and https only), the Escape key and the Back key of the main window act as the back
// key, permissions are granted (the desktop asks nothing), and landscape or portrait
// turns the main window so that it is wider or taller.
class DesktopDeviceServices : public DeviceServices {
    Q_OBJECT
public:
    explicit DesktopDeviceServices(QObject* parent = nullptr);
    ~DesktopDeviceServices() override;

    void setOrientation(Orientation orientation) override;
    void setKeepAwake(bool awake) override;
    bool openUrl(const QString& address) override;
    void exit() override;
    void takeBackKey(QWidget* window) override;
    bool isGranted(Permission permission) const override;
    void requestPermission(
        Permission permission, QObject* context, std::function<void(bool granted)> answer) override;
    void setAudioRouting(AudioMode mode, bool speakerphone) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};
