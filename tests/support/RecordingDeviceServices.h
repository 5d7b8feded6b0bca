#pragma once

#include "platform/DeviceServices.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

// Device services for tests: installs itself for as long as it lives, records every
// call as one line of text ("orientation landscape", "openUrl https://a.example/",
// "exit", ...), and lets the test press the back key and answer permission requests.
class RecordingDeviceServices : public DeviceServices {
    Q_OBJECT
public:
    RecordingDeviceServices();
    ~RecordingDeviceServices() override;

    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    Orientation orientation() const { return m_orientation; }

    void pressBackKey() { emit backKeyPressed(); }
    void setGranted(Permission permission, bool granted);
    // Answers the oldest open request for the permission; false when there is none.
    bool answerPermission(Permission permission, bool granted);
    // The oldest open request fails: it is dropped and never answered.
    bool failPermission(Permission permission);
    int pendingRequests(Permission permission) const;

    void setOrientation(Orientation orientation) override;
    void setKeepAwake(bool awake) override;
    bool openUrl(const QString& address) override;
    void exit() override;
    void takeBackKey(QWidget* window) override;
    bool isGranted(Permission permission) const override;
    void requestPermission(
        Permission permission, QObject* context, std::function<void(bool granted)> answer) override;
    void setAudioRouting(AudioMode mode, bool speakerphone) override;

    static QString name(Permission permission);

private:
    struct Request {
        Permission permission;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void(bool)> answer;
    };
    std::optional<Request> takeRequest(Permission permission);

    DeviceServices* m_previous;
    QStringList m_calls;
    Orientation m_orientation = Orientation::Portrait;
    bool m_cameraGranted = false;
    bool m_microphoneGranted = false;
    QList<Request> m_requests;
};
