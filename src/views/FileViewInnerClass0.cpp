/*
 * Paints a list row from the outside in: the two pictures are placed at the edges, and the text
 * gets the width left between them. The size hint uses the same pictures and padding, so a change
 * to the layout in one must be matched in the other.
 */
#include "views/FileViewInnerClass0.h"

#include "skins/File/FilePictures.h"
#include "views/FileViewModel.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

FileViewInnerClass0::FileViewInnerClass0(int densityClass, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_file(FilePictures::picture(FilePictures::Picture::File, densityClass))
    , m_play(FilePictures::picture(FilePictures::Picture::Play, densityClass))
{
}

void FileViewInnerClass0::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row's ground and its selection; the content is drawn here.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    const QRect area = option.rect.adjusted(padding, padding, -padding, -padding);
    const QRect fileAt(
        QPoint(area.x(), area.y() + (area.height() - m_file.height()) / 2), m_file.size());
    // QRect::right() is the last pixel inside, hence the + 1. In a row 200 wide starting at 0, the
    // area covers 6 to 193, and a play picture 24 wide starts at 194 - 24 = 170.
    const QRect playAt(
        QPoint(area.right() + 1 - m_play.width(), area.y() + (area.height() - m_play.height()) / 2),
        m_play.size());
    painter->drawPixmap(fileAt, m_file);
    painter->drawPixmap(playAt, m_play);

    const int lineHeight = option.fontMetrics.height();
    const int textLeft = fileAt.right() + 1 + padding;
    // With a file picture 32 wide in that row, the text starts at 44 and gets 170 - 6 - 44 = 120
    // pixels. A very narrow row would give a negative width, so it stops at 0.
    const int textWidth = std::max(0, playAt.left() - padding - textLeft);
    const int textTop = area.y() + (area.height() - 2 * lineHeight) / 2;
    const QRect titleArea(textLeft, textTop, textWidth, lineHeight);
    const QRect dateArea(textLeft, textTop + lineHeight, textWidth, lineHeight);
    const QString title = index.siblingAtColumn(FileViewModel::TitleColumn).data().toString();
    // The list shows a single column, so the date is fetched from the sibling cell of the same
    // row.
    const QString date = index.siblingAtColumn(FileViewModel::DateColumn).data().toString();

    // The view uses one painter for many rows, so the pen must be put back.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        option.fontMetrics.elidedText(title, Qt::ElideRight, textWidth));
    painter->setPen(
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(dateArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        option.fontMetrics.elidedText(date, Qt::ElideRight, textWidth));
    painter->restore();
}

QSize FileViewInnerClass0::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int pictures = std::max(m_file.height(), m_play.height());
    const int height = std::max(pictures, 2 * option.fontMetrics.height()) + 2 * padding;
    // The four paddings are the two outer edges and the gaps on either side of the text. The text
    // itself adds no width, as it is elided to fit.
    return { m_file.width() + m_play.width() + 4 * padding, height };
}

QWidget* FileViewInnerClass0::createEditor(
    QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
