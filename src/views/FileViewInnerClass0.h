#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// A row of the shared-file list: the file picture, the title over the date, and the
// play picture at the row's end, with the pictures of the screen's density class. The
// title and the date come from the row's title and date columns, as plain text on one
// line each (elided when they do not fit). A row only displays; a tap opens the file
// through the list.
class FileViewInnerClass0 : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int padding = 6;

    explicit FileViewInnerClass0(int densityClass, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    const QPixmap& filePicture() const { return m_file; }
    const QPixmap& playPicture() const { return m_play; }

private:
    QPixmap m_file;
    QPixmap m_play;
};
