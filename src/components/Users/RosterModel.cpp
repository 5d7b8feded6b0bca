#include "components/Users/RosterModel.h"

#include "util/JsonText.h"
#include "util/WholeCharacters.h"

RosterModel::RosterModel(ObservableList& list, QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
{
    rebuild();
    connect(&m_list, &ObservableList::added, this, [this](int index, const RecordPtr& record) {
        beginInsertRows({}, index, index);
        m_rows.insert(index, rowOf(record));
        endInsertRows();
    });
    // The index alone picks the row, so two entries with the same name or id cannot be confused.
    connect(&m_list, &ObservableList::removed, this, [this](int index, const RecordPtr&) {
        beginRemoveRows({}, index, index);
        m_rows.removeAt(index);
        endRemoveRows();
    });
    connect(&m_list, &ObservableList::reset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    // The number of rows stays as it is here, so dataChanged is enough and views keep their
    // selection and scroll position.
    connect(&m_list, &ObservableList::refreshed, this, [this](const RecordPtr&) {
        // A refresh hands every row its record again.
        for (int row = 0; row < m_rows.size() && row < m_list.size(); ++row)
            m_rows[row] = rowOf(m_list.at(row));
        // Without rows the last index would be row -1, which is no valid range to announce.
        if (!m_rows.isEmpty())
            emit dataChanged(
                index(0), index(int(m_rows.size()) - 1), { Qt::DisplayRole, Qt::EditRole, idRole });
    });
}

int RosterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RosterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.at(index.row()).title;
    if (role == idRole)
        return m_rows.at(index.row()).id;
    return {};
}

RosterModel::Row RosterModel::rowOf(const RecordPtr& record)
{
    return { WholeCharacters::cut(
                 JsonText::toText(record->value(QStringLiteral("username"))), kMaxTitleLength),
        JsonText::toText(record->value(QStringLiteral("id"))) };
}

void RosterModel::rebuild()
{
    m_rows.clear();
    m_rows.reserve(m_list.size());
    for (int row = 0; row < m_list.size(); ++row)
        m_rows.append(rowOf(m_list.at(row)));
}
