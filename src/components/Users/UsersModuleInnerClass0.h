#pragma once

#include "components/Users/RosterRow.h"

// A row of the user panel: the same avatar for every participant, then the name.
class UsersModuleInnerClass0 : public RosterRow {
    Q_OBJECT
public:
    explicit UsersModuleInnerClass0(QObject* parent = nullptr);
};
