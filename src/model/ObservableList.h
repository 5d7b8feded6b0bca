#pragma once

#include "model/Record.h"

#include <QHash>
#include <QList>
#include <QObject>

// A list of shared records that announces every addition, removal, emptying and
// in-place change. Entries are also indexed by their `id`, so finding a participant
// costs the same whatever the size of the room.
class ObservableList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const RecordPtr& at(int index) const { return m_items.at(index); }
    const QList<RecordPtr>& items() const { return m_items; }

    // The first entry with this id, or null.
    RecordPtr find(const QString& id) const;
    bool contains(const QString& id) const { return m_index.contains(id); }
    int indexOf(const RecordPtr& record) const { return int(m_items.indexOf(record)); }

    void append(const RecordPtr& record);
    void removeAt(int index);
    bool remove(const RecordPtr& record);
    // Removes every entry with this id; returns how many went.
    int removeId(const QString& id);
    void clear();
    // Tells listeners that fields of this entry changed in place.
    void refresh(const RecordPtr& record);

signals:
    void added(int index, const RecordPtr& record);
    void removed(int index, const RecordPtr& record);
    void reset();
    void refreshed(const RecordPtr& record);

private:
    void reindex(const RecordPtr& removed);

    // The first entry of an id and how many entries share it.
    struct Indexed {
        RecordPtr first;
        int count = 0;
    };

    QList<RecordPtr> m_items;
    QHash<QString, Indexed> m_index;
};
