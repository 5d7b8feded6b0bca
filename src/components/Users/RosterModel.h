#pragma once

#include "model/ObservableList.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// One row per entry of a roster list, showing the entry's `username` as it stood when
// the list last handed the row its record (an addition, a reset or a refresh); a later
// change inside the record shows after the next refresh. Each row also knows the
// entry's visit id, under idRole.
class RosterModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Names are shown on one line; a longer one is cut here.
    static constexpr int kMaxTitleLength = 256;
    static constexpr int idRole = Qt::UserRole + 1;

    explicit RosterModel(ObservableList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QString title(int row) const { return m_rows.value(row).title; }

private:
    struct Row {
        QString title;
        QString id;
    };

    static Row rowOf(const RecordPtr& record);
    void rebuild();

    ObservableList& m_list;
    QList<Row> m_rows;
};
