#pragma once

#include "skins/SkinTable.h"

// Every skin table of the client, found by name. Adding a skin is a table in one of the
// families and nothing here.
class SkinCatalog {
public:
    SkinCatalog() = delete;

    // The table of that name, or null.
    static const SkinTable* find(const QString& name);
};
