#pragma once

#include <QLineEdit>

class QCompleter;
class QModelIndex;
class RosterModel;

// The chat panel's `sendto`: the participant types part of a name and picks the
// participant from the room's roster (a name typed in full that only one participant
// bears picks that one too); the tool tip then holds that participant's visit id, which
// makes the next message private. Any other edit, emptying the field included, drops the
// target, so the field never shows one name while the tool tip holds another's id, and
// an empty field means the whole room.
class SendToField : public QLineEdit {
    Q_OBJECT
public:
    explicit SendToField(QWidget* parent = nullptr);

    QCompleter* picker() const { return m_picker; }

private:
    void pick(const QModelIndex& index);
    // The visit id of the one participant of that name, or empty.
    QString onlyOneNamed(const QString& name) const;

    RosterModel* m_roster;
    QCompleter* m_picker;
};
