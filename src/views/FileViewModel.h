#pragma once

#include "model/ObservableList.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The room's shared files as the tab's list and data grid present them: one row per
// record, in the order of the server's answer, with the columns title, date and the
// row's actions. Titles and dates are taken when a record arrives, so painting a row
// never formats a date.
class FileViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TitleColumn, DateColumn, ActionsColumn, ColumnCount };
    // Titles are shown on one line; a longer one is cut here.
    static constexpr int titleLimit = 256;

    explicit FileViewModel(ObservableList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString title;
        QString date;
    };
    static Row rowOf(const RecordPtr& record);
    void rebuild();

    ObservableList& m_list;
    QList<Row> m_rows;
};
