/*
 * Keeps a flat copy of an observable list's records and answers Qt's table queries from it. The
 * constructor fills the copy through rebuild, and four list signals then keep it in step. Row
 * numbers here are the list's own, so a change must be applied at exactly the position the signal
 * gives.
 */
#include "views/FileViewModel.h"

#include "classroom/SharedFileRules.h"

FileViewModel::FileViewModel(ObservableList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
    rebuild();
    connect(&m_list, &ObservableList::added, this, [this](int row, const RecordPtr& record) {
        // Qt requires the change to m_rows to happen between the begin and end calls, or attached
        // views lose track of their rows.
        beginInsertRows({}, row, row);
        m_rows.insert(row, rowOf(record));
        endInsertRows();
    });
    connect(&m_list, &ObservableList::removed, this, [this](int row, const RecordPtr&) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    });
    connect(&m_list, &ObservableList::reset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(&m_list, &ObservableList::refreshed, this, [this](const RecordPtr& record) {
        const int row = m_list.indexOf(record);
        // A negative index, or one past the copied rows, has no cached row to replace.
        if (row < 0 || row >= m_rows.size())
            return;
        m_rows[row] = rowOf(record);
        emit dataChanged(index(row, TitleColumn), index(row, DateColumn), { Qt::DisplayRole });
    });
}

int FileViewModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FileViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (index.column() == TitleColumn)
            return row.title;
        if (index.column() == DateColumn)
            return row.date;
    }
    return {};
}

FileViewModel::Row FileViewModel::rowOf(const RecordPtr& record)
{
    return { record->text(QStringLiteral("title")).left(titleLimit),
        SharedFileRules::dateText(record->fields()) };
}

void FileViewModel::rebuild()
{
    m_rows.clear();
    m_rows.reserve(m_list.size());
    for (const RecordPtr& record : m_list.items())
        m_rows.append(rowOf(record));
}
