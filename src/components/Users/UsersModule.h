#pragma once

#include <QWidget>

class QListView;
class RosterModel;

// The user panel beside the chat: the room's roster, one row per participant with the
// common avatar and the name. It only displays; selecting a row does nothing.
class UsersModule : public QWidget {
    Q_OBJECT
public:
    explicit UsersModule(QWidget* parent = nullptr);

    QListView* list() const { return m_list; }
    RosterModel* model() const { return m_model; }

private:
    QListView* m_list;
    RosterModel* m_model;
};
