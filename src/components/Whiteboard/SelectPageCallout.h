#pragma once

#include "platform/Callout.h"

#include <QJsonArray>
#include <QJsonObject>

class QListWidget;

// The callout in which the user picks a page of the whiteboard's document: one row per
// page ("第 n 页"), built when it is first on screen. A pick closes it with the picked
// row; a press outside closes it with nothing.
class SelectPageCallout : public Callout {
    Q_OBJECT
public:
    explicit SelectPageCallout(QWidget* parent = nullptr);

    int totalpage = 1;
    const QJsonArray& listdata() const { return m_listdata; }
    QListWidget* list() const { return m_list; }

    // A pick of row `index`, as a tap on it makes.
    void pick(int index);

signals:
    // Once, when it closes after a pick: {id, label, index, action "changepagecallback"}.
    void picked(const QJsonObject& row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list;
    QJsonArray m_listdata;
    bool m_built = false;
    bool m_closed = false;
};
