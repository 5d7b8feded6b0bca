#pragma once

#include <QLineEdit>

class QCompleter;
class QModelIndex;
class ObservableList;
class RosterModel;

// The chat panel's `sendto`: the participant types part of a name and picks the
// participant from the room's roster (a name typed in full that only one participant
// bears picks that one too); the tool tip then holds that participant's visit id, which
// makes the next message private. Any other edit, emptying the field included, drops the
// target, so the field never shows one name while the tool tip holds another's id, and
// an empty field means the whole room.
//
// When the target's visit leaves the roster, the field says so and keeps the target:
// a message to it would go nowhere, and turning it public would send it to everyone.
// Someone who joins under the same name is another visit and is never taken for it;
// the same visit back (a reconnection) is the target again.
class SendToField : public QLineEdit {
    Q_OBJECT
public:
    static inline const QString leftMark = QStringLiteral("（已离开）");

    explicit SendToField(QWidget* parent = nullptr);

    QCompleter* picker() const { return m_picker; }
    // The target's visit is no longer in the roster.
    bool targetLeft() const { return m_left; }

private:
    void pick(const QModelIndex& index);
    void setTarget(const QString& id, const QString& name);
    void checkTarget();
    // The visit id of the one participant of that name, or empty.
    QString onlyOneNamed(const QString& name) const;

    ObservableList& m_userlist;
    RosterModel* m_roster;
    QCompleter* m_picker;
    QString m_targetName;
    bool m_left = false;
};
