/*
 * Builds the page rows at the first show and emits the picked one as a JSON object before closing.
 * The list widget and m_listdata are filled together, so a row number in one is also the index in
 * the other.
 */
#include "components/Whiteboard/SelectPageCallout.h"

#include "classroom/WhiteboardDocument.h"

#include <QListWidget>

namespace {
const QString changepagecallback = QStringLiteral("changepagecallback");
// The page list scrolls inside a box of this size; the callout's frame lies around it.
constexpr QSize listSize(156, 226);
} // namespace

SelectPageCallout::SelectPageCallout(QWidget* parent)
    : Callout(parent)
    , m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setFixedSize(listSize);
    setContent(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { pick(m_list->row(item)); });
}

void SelectPageCallout::showEvent(QShowEvent* event)
{
    Callout::showEvent(event);
    if (m_built)
        return;
    m_built = true;
    // totalpage is read once, so it has to be set before the first show. A negative count gives no
    // rows.
    const int rows = std::clamp(totalpage, 0, WhiteboardDocument::maxPageCount);
    for (int position = 0; position < rows; ++position) {
        // Ids count from 0 and labels from 1.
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
    // Set before the signal, so a second pick, even from a connected slot, emits nothing.
    m_closed = true;
    QJsonObject row = m_listdata.at(index).toObject();
    row.insert(QStringLiteral("index"), index);
    row.insert(QStringLiteral("action"), changepagecallback);
    emit picked(row);
    close();
}
