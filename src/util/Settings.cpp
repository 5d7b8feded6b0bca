/*
 * Builds the registry on the first call, so it exists before the static fields that register
 * themselves during start-up.
 */
#include "util/Settings.h"

FieldRegistry& Settings::registry()
{
    static FieldRegistry registry("Settings");
    return registry;
}
