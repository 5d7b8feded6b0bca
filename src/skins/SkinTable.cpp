/*
 * Finds a skin's states and layers by name and its parts by sub-control: the first match in list
 * order wins, no match gives null, and a result points into the table's own list.
 */
#include "skins/SkinTable.h"

const SkinState* SkinTable::state(const QString& stateName) const
{
    for (const SkinState& candidate : states) {
        if (candidate.name == stateName)
            return &candidate;
    }
    return nullptr;
}

const SkinLayer* SkinTable::layer(const QString& layerName) const
{
    for (const SkinLayer& candidate : layers) {
        if (candidate.name == layerName)
            return &candidate;
    }
    return nullptr;
}

const SkinPart* SkinTable::part(QStyle::SubControl control) const
{
    for (const SkinPart& candidate : parts) {
        if (candidate.control == control)
            return &candidate;
    }
    return nullptr;
}
