#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Draws one roster row: a picture above the participant's name, the name as plain text
// on one line (elided when it does not fit). The lists only display: a row offers no
// editor and no action.
class RosterRow : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPadding = 4;
    static constexpr int kTextWidth = 80;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    const QPixmap& picture() const { return m_picture; }

protected:
    RosterRow(QPixmap picture, QObject* parent);

private:
    QPixmap m_picture;
};
