/*
 * Construction and destruction switch state shared by the whole process, so two of these must not
 * overlap: the first to end undoes it for both.
 */
#include "SyntheticDevices.h"

#include "media/CaptureRegistry.h"
#include "model/Model.h"

SyntheticDevices::SyntheticDevices()
{
    Model::resetForTests();
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    services.setGranted(DeviceServices::Permission::Camera, true);
    services.setGranted(DeviceServices::Permission::Microphone, true);
}

SyntheticDevices::~SyntheticDevices()
{
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
    Model::resetForTests();
}
