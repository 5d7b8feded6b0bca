/*
 * Draws a row of picture buttons inside one cell and reports which one was clicked. Painting, hit
 * testing and the size hint all take their geometry from buttonRect(), so what is drawn and what
 * reacts stay together.
 */
#include "views/FileViewInnerClass3.h"

#include "skins/File/FilePictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

FileViewInnerClass3::FileViewInnerClass3(int densityClass, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pictures { FilePictures::picture(FilePictures::Picture::Play, densityClass),
        FilePictures::picture(FilePictures::Picture::Modify, densityClass),
        FilePictures::picture(FilePictures::Picture::Delete, densityClass) }
{
}

QRect FileViewInnerClass3::buttonRect(const QRect& cell, int button) const
{
    int left = cell.x() + padding;
    // Each step is the picture's width plus two paddings, while a frame is only one padding wider
    // than its picture, which leaves a gap of one padding. With padding 6 and pictures 20 wide,
    // the frames are 26 wide and start at 6, 38 and 70.
    for (int before = 0; before < button; ++before)
        left += m_pictures.at(before).width() + 2 * padding;
    const QSize size = m_pictures.at(button).size() + QSize(padding, padding);
    return { QPoint(left, cell.y() + (cell.height() - size.height()) / 2), size };
}

void FileViewInnerClass3::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The row's ground and its selection; the content is drawn here.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    for (int button = 0; button < int(m_pictures.size()); ++button) {
        const QRect frame = buttonRect(option.rect, button);
        const QPixmap& picture = m_pictures.at(button);
        const QPoint at(frame.x() + (frame.width() - picture.width()) / 2,
            frame.y() + (frame.height() - picture.height()) / 2);
        painter->drawPixmap(at, picture);
    }
}

QSize FileViewInnerClass3::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const QRect last = buttonRect({}, int(m_pictures.size()) - 1);
    int height = 0;
    for (const QPixmap& picture : m_pictures)
        height = std::max(height, picture.height());
    // In that example the last frame ends at 95, so the width is 95 + 1 + 6 = 102. A picture 20
    // high gives 38: a frame of 26 with 6 above and below.
    return { last.right() + 1 + padding, height + 3 * padding };
}

QWidget* FileViewInnerClass3::createEditor(
    QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

bool FileViewInnerClass3::editorEvent(QEvent* event, QAbstractItemModel*,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    for (int button = 0; button < int(m_pictures.size()); ++button) {
        // A release in the gaps between frames matches no button and is left to the view.
        if (buttonRect(option.rect, button).contains(mouse->position().toPoint())) {
            // The action is looked up by the picture's index, so both arrays must keep the same
            // order.
            emit clicked(QString::fromLatin1(actions.at(button)), index.row());
            return true;
        }
    }
    return false;
}
