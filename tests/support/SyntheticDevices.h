#pragma once

#include "support/RecordingDeviceServices.h"

// For tests of media components: a fresh model, the synthetic camera and microphone
// whatever the machine has, both permitted, for as long as it lives.
class SyntheticDevices {
public:
    SyntheticDevices();
    ~SyntheticDevices();
    SyntheticDevices(const SyntheticDevices&) = delete;
    SyntheticDevices& operator=(const SyntheticDevices&) = delete;

    RecordingDeviceServices services;
};
