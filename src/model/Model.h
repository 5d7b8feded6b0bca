#pragma once

namespace Model {

// Puts the whole shared model back to its defaults: the fields of App, User and
// Settings, the four lists, the role table and the local store. Tests call it between
// cases; the client never does.
void resetForTests();

} // namespace Model
