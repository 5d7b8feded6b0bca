#pragma once

#include <QList>
#include <QString>

struct RoleRow {
    int id;
    QString title;
    QString roles;
};

// The table of the five roles. Made on first use and kept for the process, so a
// right switched at run time stays across rooms.
class Role {
public:
    static Role& getInstance();
    // The rows themselves: a change made through one caller is seen by every other.
    QList<RoleRow>& getRoles() { return items; }

    // The row of a role text ("1" to "5"), or null when it names none.
    RoleRow* row(const QString& role);
    // Whether the local participant's role holds the right: its word occurs anywhere
    // in the row's rights, which need not be separated by commas.
    static bool hasRight(const QString& right);

    // Back to the built-in table; part of Model::resetForTests.
    void restoreDefaults();

    QList<RoleRow> items;

private:
    Role();
    static QList<RoleRow> builtInRows();
};
