#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Which participants the classroom video area plays. A participant is heard once: the
// video tab keeps its tile of a participant silent while the area plays that participant.
class AudibleTiles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void areaAdded(const QString& id);
    void areaRemoved(const QString& id);
    bool isPlayedByArea(const QString& id) const { return m_area.contains(id); }
    // The volume of a video-tab tile of this participant, whose own tile volume is given.
    int tabVolume(const QString& id, int tileVolume) const;

signals:
    void changed(const QString& id);

private:
    // Tiles of the area per participant: a participant may hold a teacher and a student
    // tile at once while the list repeats it.
    QHash<QString, int> m_area;
};
