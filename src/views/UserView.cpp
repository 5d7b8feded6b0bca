/*
 * Shows the participants of `App::userlist` as icons in a list, with a picture laid over it when
 * there are no rows. The model feeds the list, and its row signals switch the picture on and off.
 * Both widgets fill the view, so their stacking order matters.
 */
#include "views/UserView.h"

#include "components/Users/RosterModel.h"
#include "model/App.h"
#include "platform/DensityClass.h"
#include "skins/PictureBook.h"
#include "views/UserViewInnerClass0.h"

#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QVBoxLayout>

UserView::UserView(QWidget* parent)
    : View(parent)
    , m_list(new QListView(this))
    , m_empty(new QWidget(this))
    , m_model(new RosterModel(App::userlist(), this))
{
    setObjectName(QStringLiteral("UserView"));
    // Kept while the classroom lives: leaving the tab and coming back finds the same view.
    setDestructionPolicy(DestructionPolicy::Never);

    m_list->setObjectName(QStringLiteral("list"));
    m_list->setViewMode(QListView::IconMode);
    // Items flow anew when the view's width changes; by default they would keep their first
    // arrangement.
    m_list->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag items about.
    m_list->setMovement(QListView::Static);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list does not own its delegate, so the parent passed here is what deletes it.
    m_list->setItemDelegate(new UserViewInnerClass0(m_list));
    m_list->setModel(m_model);

    m_empty->setObjectName(QStringLiteral("empty"));
    auto* emptyLayout = new QVBoxLayout(m_empty);
    auto* picture = new QLabel(m_empty);
    picture->setPixmap(PictureBook::picture(PictureBook::Picture::Empty, DensityClass::current()));
    picture->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(picture);

    // These three signals cover the changes in row count; a changed name does not affect the
    // picture.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &UserView::showEmptyWhenNoRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &UserView::showEmptyWhenNoRows);
    connect(m_model, &QAbstractItemModel::modelReset, this, &UserView::showEmptyWhenNoRows);
    // The roster may have been filled before the connections were made, so the first state is set
    // directly.
    showEmptyWhenNoRows();
}

void UserView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    // An absolute layout: the list fills the view, the empty state stands over it.
    m_list->setGeometry(rect());
    m_empty->setGeometry(rect());
}

void UserView::showEmptyWhenNoRows()
{
    m_empty->setVisible(m_model->rowCount() == 0);
    m_empty->raise();
}
