#include "model/ObservableList.h"

RecordPtr ObservableList::find(const QString& id) const
{
    const auto indexed = m_index.constFind(id);
    return indexed == m_index.cend() ? nullptr : indexed->first;
}

void ObservableList::append(const RecordPtr& record)
{
    m_items.append(record);
    Indexed& indexed = m_index[record->id()];
    if (indexed.count++ == 0)
        indexed.first = record;
    emit added(int(m_items.size()) - 1, record);
}

void ObservableList::removeAt(int index)
{
    const RecordPtr record = m_items.takeAt(index);
    reindex(record);
    emit removed(index, record);
}

bool ObservableList::remove(const RecordPtr& record)
{
    const int index = indexOf(record);
    if (index < 0)
        return false;
    removeAt(index);
    return true;
}

int ObservableList::removeId(const QString& id)
{
    int count = 0;
    while (const RecordPtr record = find(id)) {
        remove(record);
        ++count;
    }
    return count;
}

void ObservableList::clear()
{
    m_items.clear();
    m_index.clear();
    emit reset();
}

void ObservableList::refresh(const RecordPtr& record)
{
    emit refreshed(record);
}

// After a removal the index points at the next entry with the same id, if any. Ids
// are unique as a rule, so the list is searched only when another entry shares it.
void ObservableList::reindex(const RecordPtr& removed)
{
    const QString& id = removed->id();
    const auto indexed = m_index.find(id);
    if (indexed == m_index.end())
        return;
    if (--indexed->count == 0) {
        m_index.erase(indexed);
        return;
    }
    if (indexed->first != removed)
        return;
    for (const RecordPtr& item : std::as_const(m_items)) {
        if (item->id() == id) {
            indexed->first = item;
            return;
        }
    }
}
