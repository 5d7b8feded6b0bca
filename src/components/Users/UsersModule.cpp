/*
 * Builds the user panel: a heading above an icon-mode list view that shows App's user list through
 * a RosterModel.
 */
#include "components/Users/UsersModule.h"

#include "components/Users/RosterModel.h"
#include "components/Users/UsersModuleInnerClass0.h"
#include "model/App.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

UsersModule::UsersModule(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListView(this))
    , m_model(new RosterModel(App::userlist(), this))
{
    setObjectName(QStringLiteral("users"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("在线用户"), this);
    heading->setObjectName(QStringLiteral("usersheading"));
    column->addWidget(heading);

    m_list->setObjectName(QStringLiteral("list"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    // Lets the view measure one item for all of them, which holds because the delegate's
    // sizeHint() ignores the index.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its delegate; the list is passed as parent so that it deletes it.
    m_list->setItemDelegate(new UsersModuleInnerClass0(m_list));
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
}
