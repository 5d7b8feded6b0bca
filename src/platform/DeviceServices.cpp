/*
 * Leaves the process-wide instance to ServiceSlot; an implementation being destroyed reports
 * itself to that same slot.
 */
#include "platform/DeviceServices.h"

#include "platform/DesktopDeviceServices.h"
#include "platform/ServiceSlot.h"

using Slot = ServiceSlot<DeviceServices, DesktopDeviceServices>;

DeviceServices::~DeviceServices()
{
    Slot::forget(this);
}

DeviceServices& DeviceServices::instance()
{
    return Slot::instance();
}

DeviceServices* DeviceServices::install(DeviceServices* services)
{
    return Slot::install(services);
}
