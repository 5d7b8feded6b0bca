#include "model/ObservableList.h"

void ObservableList::append(const RecordPtr& record)
{
    m_items.append(record);
    const QString id = record->id();
    if (m_idCount[id]++ == 0)
        m_byId.insert(id, record);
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
    m_byId.clear();
    m_idCount.clear();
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
    const QString id = removed->id();
    if (--m_idCount[id] == 0) {
        m_idCount.remove(id);
        m_byId.remove(id);
        return;
    }
    if (m_byId.value(id) != removed)
        return;
    m_byId.remove(id);
    for (const RecordPtr& item : std::as_const(m_items)) {
        if (item->id() == id) {
            m_byId.insert(id, item);
            return;
        }
    }
}
