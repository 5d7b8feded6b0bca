/*
 * Paints a roster row in two steps: the style draws the background, then the picture and the name
 * are drawn over it by hand. paint() and sizeHint() rely on the same paddings, picture size and
 * font height, so a change to one needs the same change in the other.
 */
#include "components/Users/RosterRow.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

RosterRow::RosterRow(QPixmap picture, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_picture(std::move(picture))
{
}

void RosterRow::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption() has filled in the model's text; left there, the style would draw the name
    // a second time.
    background.text.clear();
    background.icon = {};
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    // Sizes are in logical pixels: a 128-pixel picture with a device pixel ratio of 2 takes up 64.
    const QSize pictureSize = m_picture.deviceIndependentSize().toSize();
    const QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QPoint pictureAt(area.x() + (area.width() - pictureSize.width()) / 2, area.y());
    painter->drawPixmap(QRect(pictureAt, pictureSize), m_picture);

    const QRect textArea(area.x(), pictureAt.y() + pictureSize.height() + kPadding, area.width(),
        option.fontMetrics.height());
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString shown = option.fontMetrics.elidedText(title, Qt::ElideRight, textArea.width());
    // The view's painter goes on to other rows, so the pen is put back afterwards.
    painter->save();
    painter->setPen(option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

QSize RosterRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QSize pictureSize = m_picture.deviceIndependentSize().toSize();
    // Three paddings in height: above the picture, between it and the name, and below. A 64 x 64
    // picture with a 16-pixel font gives 88 x 92.
    return { std::max(kTextWidth, pictureSize.width()) + 2 * kPadding,
        pictureSize.height() + option.fontMetrics.height() + 3 * kPadding };
}

QWidget* RosterRow::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
