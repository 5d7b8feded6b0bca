#pragma once

#include "platform/Callout.h"

#include <QJsonObject>

class QListWidget;

// The layout picker: a callout at its owner listing the video tab's layouts, its arrow
// pointing at the owner. Picking a row closes it with that row (its `index` and `action`
// "changelayout" added); a press outside it closes it with nothing.
class ChangeLayout : public Callout {
    Q_OBJECT
public:
    explicit ChangeLayout(QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // Closes with the row at this index; an index out of range closes with nothing.
    void pick(int index);

signals:
    void closed(bool committed, const QJsonObject& data);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void finish(bool committed, const QJsonObject& data);

    QListWidget* m_list;
    bool m_finished = false;
};
