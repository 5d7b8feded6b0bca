#include "components/Video/ChangeLayout.h"

#include "classroom/VideoLayoutTable.h"
#include "components/Video/VideoStyle.h"

#include <QListWidget>
#include <QVBoxLayout>

ChangeLayout::ChangeLayout(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_list(new QListWidget(this))
{
    setObjectName("ChangeLayout");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    m_list->setObjectName("list");
    m_list->setStyleSheet(VideoStyle::picker);
    for (const VideoLayout& row : VideoLayoutTable::bujudata())
        m_list->addItem(row.label);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = m_list->count();
    resize(140, rows > 0 ? m_list->sizeHintForRow(0) * rows + 4 : 40);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { pick(m_list->row(item)); });
}

void ChangeLayout::open(QWidget* owner)
{
    if (owner)
        move(owner->mapToGlobal(QPoint(0, owner->height())));
    show();
}

void ChangeLayout::pick(int index)
{
    const std::optional<VideoLayout> row = VideoLayoutTable::at(index);
    if (!row) {
        finish(false, {});
        return;
    }
    finish(true,
        { { "label", row->label }, { "rows", row->rows }, { "columns", row->columns },
            { "index", index }, { "action", "changelayout" } });
}

// A press outside a popup hides it: that is a close without a pick.
void ChangeLayout::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    finish(false, {});
}

void ChangeLayout::finish(bool committed, const QJsonObject& data)
{
    if (std::exchange(m_finished, true))
        return;
    emit closed(committed, data);
    close();
}
