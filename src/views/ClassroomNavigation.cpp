/*
 * Sets the orientation first, then replaces or pushes, depending on whether the active view is a
 * MainView.
 */
#include "views/ClassroomNavigation.h"

#include "platform/DeviceServices.h"
#include "platform/ViewNavigator.h"
#include "views/MainView.h"

void ClassroomNavigation::pushClassroom(ViewNavigator& navigator)
{
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Landscape);
    if (isClassroom(navigator.activeView()))
        navigator.replace([] { return new MainView; });
    else
        navigator.push<MainView>();
}

bool ClassroomNavigation::isClassroom(const View* view)
{
    // qobject_cast passes null through, so a null view is no classroom.
    return qobject_cast<const MainView*>(view) != nullptr;
}
