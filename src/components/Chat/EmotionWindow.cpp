/*
 * Fills a horizontal strip with the emoticon set and derives a label-to-number map from the same
 * items. The constructor collects the items and passes them to setArrColl, which keeps them and
 * rebuilds the rows; getassets reads the kept items, not the list widget.
 */
#include "components/Chat/EmotionWindow.h"

#include "text/EmoticonSet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>

EmotionWindow::EmotionWindow(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
{
    setFixedSize(298, 62);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(false);
    m_list->setIconSize(QSize(EmoticonSet::kPictureSize, EmoticonSet::kPictureSize));

    QList<Item> items;
    for (const Emoticon& emoticon : EmoticonSet::all()) {
        items.append({ QString::fromUtf8(emoticon.label), EmoticonSet::picture(emoticon),
            EmoticonSet::assetName(emoticon) });
    }
    setArrColl(std::move(items));
}

void EmotionWindow::setArrColl(QList<Item> items)
{
    m_items = std::move(items);
    m_list->clear();
    for (const Item& item : m_items) {
        // Giving the list as parent also adds the row to it, and clear deletes such rows.
        auto* row = new QListWidgetItem(QIcon(QPixmap::fromImage(item.icon)), QString(), m_list);
        row->setToolTip(item.label);
    }
}

HashMap EmotionWindow::getassets() const
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    HashMap map;
    for (const Item& item : m_items) {
        // Takes the first run of digits: label "Smile" with a name holding 12 gives "smile" to
        // "12". A name without digits gets no entry.
        const QRegularExpressionMatch number = digits.match(item.iconName);
        if (number.hasMatch())
            map.put(item.label.toLower(), number.captured());
    }
    return map;
}
