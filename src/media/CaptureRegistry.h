#pragma once

#include "media/AudioSource.h"
#include "media/VideoSource.h"

#include <QStringList>

#include <memory>

// One capture source per device, shared by every consumer that holds it (publisher,
// local preview, device test) and stopped when the last one lets go. Devices are counted
// in the machine's order; index -1 is the default device. Where the machine lists no
// camera or microphone, or the policy asks for it, synthetic devices stand in: one
// microphone and as many cameras as asked for (one unless a test wants several).
class CaptureRegistry {
public:
    enum class Synthetic { WhenNoDevice, Always, Never };

    CaptureRegistry() = delete;

    static Synthetic synthetic();
    static void setSynthetic(Synthetic policy);
    static constexpr int maxSyntheticCameras = 8;
    static void setSyntheticCameras(int count);

    static QStringList cameraNames();
    // The cameras the device itself lists, without a synthetic one.
    static QStringList deviceCameraNames();
    static QStringList microphoneNames();
    // None when the index names no device.
    static std::shared_ptr<VideoSource> camera(int index = -1);
    static std::shared_ptr<AudioSource> microphone(int index = -1);
};
