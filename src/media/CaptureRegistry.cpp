/*
 * Turns an index into a shared capture source, real or synthetic. The name lists and the source
 * lookups apply the same policy test, so an index into a list refers to the same kind of device
 * when the source is requested, provided policy and devices have not changed. A lookup settles on
 * an id first, then reuses the live source under that id or creates one. The registry holds weak
 * pointers, so consumers alone decide how long a source lives.
 */
#include "CaptureRegistry.h"

#include "media/CameraSource.h"
#include "media/MicrophoneSource.h"
#include "media/SyntheticCamera.h"
#include "media/SyntheticMicrophone.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <map>

namespace {
CaptureRegistry::Synthetic policy = CaptureRegistry::Synthetic::WhenNoDevice;
int syntheticCameras = 1;
const QByteArray syntheticId = QByteArrayLiteral("synthetic");
const QString syntheticCameraName = QStringLiteral("Synthetic camera");

// Each Source type gets its own map, created on first use, so camera and microphone ids cannot
// collide.
template <typename Source> std::map<QByteArray, std::weak_ptr<Source>>& sources()
{
    static std::map<QByteArray, std::weak_ptr<Source>> live;
    return live;
}

template <typename Source, typename Make>
std::shared_ptr<Source> shared(const QByteArray& id, Make make)
{
    auto& live = sources<Source>();
    // A new id inserts an empty entry, and a released source leaves an expired one; lock() returns
    // null for both, and a new source is made.
    if (auto existing = live[id].lock())
        return existing;
    std::shared_ptr<Source> made(make());
    live[id] = made;
    return made;
}

bool useSynthetic(bool machineHasDevices)
{
    return policy == CaptureRegistry::Synthetic::Always
        || (policy == CaptureRegistry::Synthetic::WhenNoDevice && !machineHasDevices);
}

// The device an index names in a list: -1 the default, out of range none.
template <typename Device>
std::optional<Device> pick(const QList<Device>& devices, int index, const Device& fallback)
{
    // A null default means the machine has no such device, so the result is empty rather than a
    // source on a null device.
    if (index == -1)
        return fallback.isNull() ? std::nullopt : std::optional<Device>(fallback);
    if (index < 0 || index >= devices.size())
        return std::nullopt;
    return devices[index];
}

template <typename Device>
QStringList names(const QList<Device>& devices, const QStringList& syntheticNames)
{
    if (useSynthetic(!devices.isEmpty()))
        return syntheticNames;
    QStringList names;
    for (const Device& device : devices)
        names.append(device.description());
    return names;
}

template <typename Source, typename SyntheticSource, typename DeviceSource, typename Device>
std::shared_ptr<Source> serve(
    const QList<Device>& devices, const Device& fallback, int index, int syntheticCount)
{
    // While synthetic devices are in use, the real list is ignored entirely, even if it is not
    // empty.
    if (useSynthetic(!devices.isEmpty())) {
        if (index == -1)
            index = 0;
        if (index < 0 || index >= syntheticCount)
            return nullptr;
        // Index 0 gives the id "synthetic" and index 1 "synthetic1", so each synthetic camera is
        // shared separately.
        const QByteArray id = index == 0 ? syntheticId : syntheticId + QByteArray::number(index);
        return shared<Source>(id, [] { return new SyntheticSource; });
    }
    const auto device = pick(devices, index, fallback);
    if (!device)
        return nullptr;
    // Capturing by reference suffices because shared() calls the lambda, if at all, before it
    // returns.
    return shared<Source>(device->id(), [&device] { return new DeviceSource(*device); });
}
} // namespace

CaptureRegistry::Synthetic CaptureRegistry::synthetic()
{
    return policy;
}

void CaptureRegistry::setSynthetic(Synthetic newPolicy)
{
    // Affects later lookups and name lists; sources already handed out keep running.
    policy = newPolicy;
}

void CaptureRegistry::setSyntheticCameras(int count)
{
    syntheticCameras = std::clamp(count, 1, maxSyntheticCameras);
}

QStringList CaptureRegistry::cameraNames()
{
    QStringList synthetic { syntheticCameraName };
    // Labels run one ahead of the index: with a count of 3, index 2 is "Synthetic camera 3".
    for (int i = 2; i <= syntheticCameras; ++i)
        synthetic.append(syntheticCameraName + QLatin1Char(' ') + QString::number(i));
    return names(QMediaDevices::videoInputs(), synthetic);
}

QStringList CaptureRegistry::deviceCameraNames()
{
    QStringList names;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        names.append(camera.description());
    return names;
}

QStringList CaptureRegistry::microphoneNames()
{
    return names(QMediaDevices::audioInputs(), { QStringLiteral("Synthetic microphone") });
}

std::shared_ptr<VideoSource> CaptureRegistry::camera(int index)
{
    return serve<VideoSource, SyntheticCamera, CameraSource>(
        QMediaDevices::videoInputs(), QMediaDevices::defaultVideoInput(), index, syntheticCameras);
}

std::shared_ptr<AudioSource> CaptureRegistry::microphone(int index)
{
    return serve<AudioSource, SyntheticMicrophone, MicrophoneSource>(
        QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), index, 1);
}
