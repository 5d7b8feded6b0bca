/*
 * Gathers the tables of the skin families into one hash on the first call of find() and looks
 * names up there from then on. The hash isn't changed afterwards, so the pointers it gives out
 * stay valid, which SkinInstance needs because it keeps the table's address.
 */
#include "skins/SkinCatalog.h"

#include "skins/ButtonSkins.h"
#include "skins/CalloutSkin.h"
#include "skins/HSlider/HSliderSkins.h"
#include "skins/PanelSkins.h"
#include "skins/SegmentSkins.h"
#include "skins/ToggleSkins.h"

#include <QHash>

const SkinTable* SkinCatalog::find(const QString& name)
{
    static const QHash<QString, SkinTable> tables = [] {
        QHash<QString, SkinTable> all;
        for (const QList<SkinTable>& family :
            { SegmentSkins::tables(), ButtonSkins::tables(), ToggleSkins::tables(),
                PanelSkins::tables(), CalloutSkin::tables(), HSliderSkins::tables() }) {
            // If two tables share a name, the one inserted last replaces the other.
            for (const SkinTable& table : family)
                all.insert(table.name, table);
        }
        return all;
    }();
    auto found = tables.constFind(name);
    return found == tables.constEnd() ? nullptr : &found.value();
}
