#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>

// A data grid row's action cell: the open, modify and delete buttons, drawn with the
// pictures of the screen's density class. A click on one names its command ("open",
// "showmodifywindow" or "delete") and the row it was made on.
class FileViewInnerClass3 : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int padding = 4;
    static constexpr std::array<const char*, 3> actions { "open", "showmodifywindow", "delete" };

    explicit FileViewInnerClass3(int densityClass, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where button `button` (0 to 2, in the order of `actions`) stands in a cell.
    QRect buttonRect(const QRect& cell, int button) const;

signals:
    void clicked(const QString& action, int row);

private:
    std::array<QPixmap, 3> m_pictures;
};
