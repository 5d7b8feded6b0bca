/*
 * Keeps one process-wide optional answer that, while set, outranks the role's right.
 */
#include "classroom/WhiteboardRight.h"

#include "classroom/WhiteboardProtocol.h"
#include "model/Role.h"

std::optional<bool>& WhiteboardRight::overrideValue()
{
    static std::optional<bool> value;
    return value;
}

bool WhiteboardRight::holds()
{
    // value_or looks at presence, so a stored false wins too.
    return overrideValue().value_or(Role::hasRight(WhiteboardProtocol::rightWord));
}

void WhiteboardRight::set(bool granted)
{
    overrideValue() = granted;
}

void WhiteboardRight::clearOverride()
{
    overrideValue().reset();
}
