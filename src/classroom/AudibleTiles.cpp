/*
 * Counts the area's tiles per participant and reports only the first one added and the last one
 * removed.
 */
#include "classroom/AudibleTiles.h"

void AudibleTiles::areaAdded(const QString& id)
{
    if (m_area[id]++ == 0)
        emit changed(id);
}

void AudibleTiles::areaRemoved(const QString& id)
{
    const auto it = m_area.find(id);
    if (it == m_area.end())
        return;
    if (--it.value() > 0)
        return;
    // isPlayedByArea asks only whether the key exists, so a count of 0 must not stay, and it has
    // to go before listeners ask again.
    m_area.erase(it);
    emit changed(id);
}

int AudibleTiles::tabVolume(const QString& id, int tileVolume) const
{
    return isPlayedByArea(id) ? 0 : tileVolume;
}
