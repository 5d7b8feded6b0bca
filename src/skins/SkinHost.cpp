/*
 * Attaches a SkinInstance to a widget through a child object, which Qt deletes along with the
 * widget.
 */
#include "skins/SkinHost.h"

#include <QWidget>

SkinHost::SkinHost(QWidget* widget, const SkinTable& table)
    : QObject(widget)
    , m_skin(std::make_unique<SkinInstance>(table))
{
}

SkinInstance& SkinHost::of(const QWidget& widget, const SkinTable& table)
{
    auto* owner = const_cast<QWidget*>(&widget);
    auto* host = owner->findChild<SkinHost*>(QString(), Qt::FindDirectChildrenOnly);
    // Tables are told apart by address. Deleting the host ends the references handed out for the
    // old skin, and the new one starts in its table's first state.
    if (host && &host->m_skin->table() != &table) {
        delete host;
        host = nullptr;
    }
    if (!host)
        host = new SkinHost(owner, table);
    return *host->m_skin;
}
