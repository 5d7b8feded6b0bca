#pragma once

#include "platform/View.h"

class QListView;
class RosterModel;

// The user tab: the room's roster with the user icon and each name, and an empty-state
// picture while the roster is empty. It only displays.
class UserView : public View {
    Q_OBJECT
public:
    explicit UserView(QWidget* parent = nullptr);

    QListView* list() const { return m_list; }
    QWidget* empty() const { return m_empty; }
    RosterModel* model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showEmptyWhenNoRows();

    QListView* m_list;
    QWidget* m_empty;
    RosterModel* m_model;
};
