#pragma once

#include "platform/DeviceServices.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// The device services of a desktop session: addresses go to the desktop's browser (http
// and https only), the Escape key and the Back key of the main window act as the back
// key and permissions are granted (the desktop asks nothing). A desktop screen has no
// orientation: a request for one is recorded and the window keeps its size.
class DesktopDeviceServices : public DeviceServices {
    Q_OBJECT
public:
    explicit DesktopDeviceServices(QObject* parent = nullptr);
    ~DesktopDeviceServices() override;

    void setOrientation(Orientation orientation) override;
    // The orientation last asked for; none before the first request.
    std::optional<Orientation> requestedOrientation() const { return m_orientation; }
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
    std::optional<Orientation> m_orientation;
};
