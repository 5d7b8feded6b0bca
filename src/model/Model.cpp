/*
 * Resets the shared model in memory and, through resetForTests(), the stored choices too. The
 * lists are cleared one by one, since they are not fields of a registry.
 */
#include "model/Model.h"

#include "model/App.h"
#include "model/Role.h"
#include "model/User.h"
#include "util/Settings.h"

namespace Model {

void resetStateForTests()
{
    App::registry().resetAll();
    User::registry().resetAll();
    Settings::registry().resetAll();
    App::userlist().clear();
    App::uservideos().clear();
    App::handlist().clear();
    App::messagelist().clear();
    Role::getInstance().restoreDefaults();
}

void resetForTests()
{
    resetStateForTests();
    App::clearStoreForTests();
}

} // namespace Model
