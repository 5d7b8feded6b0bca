#include "components/Whiteboard/SelectPageCallout.h"

#include "classroom/WhiteboardDocument.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
const QString changepagecallback = QStringLiteral("changepagecallback");
}

SelectPageCallout::SelectPageCallout(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_list(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_list->setObjectName(QStringLiteral("list"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    resize(160, 240);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { pick(m_list->row(item)); });
}

void SelectPageCallout::open(QWidget* owner)
{
    if (owner)
        move(owner->mapToGlobal(QPoint(0, owner->height())));
    show();
}

void SelectPageCallout::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (m_built)
        return;
    m_built = true;
    const int rows = std::clamp(totalpage, 0, WhiteboardDocument::maxPageCount);
    for (int position = 0; position < rows; ++position) {
        const QString label = QStringLiteral("第 %1 页").arg(position + 1);
        m_listdata.append(
            QJsonObject { { QStringLiteral("id"), position }, { QStringLiteral("label"), label } });
        m_list->addItem(label);
    }
}

void SelectPageCallout::pick(int index)
{
    if (m_closed || index < 0 || index >= m_listdata.size())
        return;
    m_closed = true;
    QJsonObject row = m_listdata.at(index).toObject();
    row.insert(QStringLiteral("index"), index);
    row.insert(QStringLiteral("action"), changepagecallback);
    emit picked(row);
    close();
}
