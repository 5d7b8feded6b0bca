/*
 * Builds the shared event bus on its first use.
 */
#include "model/BitrateEvent.h"

EventDispatcher& BitrateEvent::dispatcher()
{
    static EventDispatcher dispatcher;
    return dispatcher;
}
