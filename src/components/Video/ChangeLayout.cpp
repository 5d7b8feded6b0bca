/*
 * Offers the video layouts in a pop-up list and reports the outcome through closed(). The list is
 * filled in table order, so the row number of a click is what pick() looks up in the table. A
 * pick, a failed lookup and a hide all end in finish().
 */
#include "components/Video/ChangeLayout.h"

#include "classroom/VideoLayoutTable.h"
#include "components/Video/VideoStyle.h"

#include <QListWidget>

ChangeLayout::ChangeLayout(QWidget* parent)
    : Callout(parent)
    , m_list(new QListWidget(this))
{
    setObjectName("ChangeLayout");
    setContent(m_list);
    m_list->setObjectName("list");
    QFont font = m_list->font();
    font.setPixelSize(VideoStyle::pickerFontPixels);
    m_list->setFont(font);
    for (const VideoLayout& row : VideoLayoutTable::bujudata()) {
        auto* item = new QListWidgetItem(row.label, m_list);
        item->setSizeHint(QSize(VideoStyle::pickerWidth, VideoStyle::pickerRowHeight));
    }
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits all rows, as there is no scroll bar; an empty table still gets the height of
    // one.
    m_list->setFixedSize(
        VideoStyle::pickerWidth, qMax(1, m_list->count()) * VideoStyle::pickerRowHeight);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { pick(m_list->row(item)); });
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
    Callout::hideEvent(event);
    finish(false, {});
}

void ChangeLayout::finish(bool committed, const QJsonObject& data)
{
    // The flag is set before close(), because hiding the pop-up runs hideEvent(), which calls
    // finish() again; that second call must not report a close without a pick.
    if (std::exchange(m_finished, true))
        return;
    emit closed(committed, data);
    close();
}
