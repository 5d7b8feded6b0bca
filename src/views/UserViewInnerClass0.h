#pragma once

#include "components/Users/RosterRow.h"

// A row of the user tab: the user icon of the screen's density class, then the name.
class UserViewInnerClass0 : public RosterRow {
    Q_OBJECT
public:
    explicit UserViewInnerClass0(QObject* parent = nullptr);
};
