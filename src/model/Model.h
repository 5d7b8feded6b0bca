#pragma once

namespace Model {

// Puts the whole shared model back to its defaults: the fields of App, User and
// Settings, the four lists, the role table and the local store. Tests call it between
// cases; the client never does.
void resetForTests();

// The same without emptying the local store, for fuzz targets that reset on every
// input and must not write a file each time.
void resetStateForTests();

} // namespace Model
