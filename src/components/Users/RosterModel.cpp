#include "components/Users/RosterModel.h"

#include "util/JsonText.h"

RosterModel::RosterModel(ObservableList& list, QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
{
    rebuild();
    connect(&m_list, &ObservableList::added, this, [this](int index, const RecordPtr& record) {
        beginInsertRows({}, index, index);
        m_titles.insert(index, titleOf(record));
        endInsertRows();
    });
    connect(&m_list, &ObservableList::removed, this, [this](int index, const RecordPtr&) {
        beginRemoveRows({}, index, index);
        m_titles.removeAt(index);
        endRemoveRows();
    });
    connect(&m_list, &ObservableList::reset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(&m_list, &ObservableList::refreshed, this, [this](const RecordPtr&) {
        // A refresh hands every row its record again.
        for (int row = 0; row < m_titles.size() && row < m_list.size(); ++row)
            m_titles[row] = titleOf(m_list.at(row));
        if (!m_titles.isEmpty())
            emit dataChanged(index(0), index(int(m_titles.size()) - 1), { Qt::DisplayRole });
    });
}

int RosterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant RosterModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_titles.size())
        return {};
    return m_titles.at(index.row());
}

QString RosterModel::titleOf(const RecordPtr& record)
{
    return JsonText::toText(record->value(QStringLiteral("username"))).left(kMaxTitleLength);
}

void RosterModel::rebuild()
{
    m_titles.clear();
    m_titles.reserve(m_list.size());
    for (int row = 0; row < m_list.size(); ++row)
        m_titles.append(titleOf(m_list.at(row)));
}
