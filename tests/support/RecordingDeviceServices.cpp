/*
 * Takes the place of the installed device services and turns requests to act on the device into
 * lines of text. Permission requests also wait in a queue until the test answers or fails them,
 * and an answer sets the flag that isGranted() reports. The previous services come back on
 * destruction, so nested instances must end in reverse order.
 */
#include "RecordingDeviceServices.h"

#include <algorithm>

RecordingDeviceServices::RecordingDeviceServices()
    : m_previous(DeviceServices::install(this))
{
}

RecordingDeviceServices::~RecordingDeviceServices()
{
    DeviceServices::install(m_previous);
}

QString RecordingDeviceServices::name(Permission permission)
{
    return permission == Permission::Camera ? QStringLiteral("camera")
                                            : QStringLiteral("microphone");
}

void RecordingDeviceServices::setGranted(Permission permission, bool granted)
{
    (permission == Permission::Camera ? m_cameraGranted : m_microphoneGranted) = granted;
}

std::optional<RecordingDeviceServices::Request> RecordingDeviceServices::takeRequest(
    Permission permission)
{
    // Requests are appended at the end, so the first match is the oldest; those for the other
    // permission keep their places.
    for (qsizetype i = 0; i < m_requests.size(); ++i) {
        if (m_requests[i].permission == permission)
            return m_requests.takeAt(i);
    }
    return std::nullopt;
}

bool RecordingDeviceServices::answerPermission(Permission permission, bool granted)
{
    const std::optional<Request> request = takeRequest(permission);
    if (!request)
        return false;
    // Set before the callback runs, so that isGranted() called from inside it already gives the
    // new value.
    setGranted(permission, granted);
    // The QPointer becomes null when its object dies, and hasContext tells that apart from a
    // request made without a context. An answer whose context has died is dropped, yet the request
    // counts as answered.
    if (request->answer && (!request->hasContext || request->context))
        request->answer(granted);
    return true;
}

bool RecordingDeviceServices::failPermission(Permission permission)
{
    // The callback is destroyed uncalled, and the granted flag stays as it was.
    return takeRequest(permission).has_value();
}

int RecordingDeviceServices::pendingRequests(Permission permission) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(),
        [permission](const Request& request) { return request.permission == permission; }));
}

void RecordingDeviceServices::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    m_calls << (orientation == Orientation::Landscape ? QStringLiteral("orientation landscape")
                                                      : QStringLiteral("orientation portrait"));
}

void RecordingDeviceServices::setKeepAwake(bool awake)
{
    m_calls << (awake ? QStringLiteral("keepAwake on") : QStringLiteral("keepAwake off"));
}

bool RecordingDeviceServices::openUrl(const QString& address)
{
    m_calls << QStringLiteral("openUrl ") + address;
    return true;
}

void RecordingDeviceServices::exit()
{
    m_calls << QStringLiteral("exit");
}

void RecordingDeviceServices::takeBackKey(QWidget*)
{
    m_calls << QStringLiteral("takeBackKey");
}

bool RecordingDeviceServices::isGranted(Permission permission) const
{
    return permission == Permission::Camera ? m_cameraGranted : m_microphoneGranted;
}

// Nothing is answered here, even when the permission is already granted: the callback waits until
// the test calls answerPermission().
void RecordingDeviceServices::requestPermission(
    Permission permission, QObject* context, std::function<void(bool granted)> answer)
{
    m_calls << QStringLiteral("requestPermission ") + name(permission);
    m_requests.append({ permission, context, context != nullptr, std::move(answer) });
}

void RecordingDeviceServices::setAudioRouting(AudioMode mode, bool speakerphone)
{
    // Voice mode with speakerphone false gives "audio voice earpiece".
    m_calls << QStringLiteral("audio %1 %2")
                   .arg(
                       mode == AudioMode::Voice ? QStringLiteral("voice") : QStringLiteral("media"),
                       speakerphone ? QStringLiteral("speakerphone") : QStringLiteral("earpiece"));
}
