#pragma once

#include <QLineEdit>

// The page text field of the document bar: shows the current page and, as the page label
// does, opens the page picker when tapped. It takes no typing, so a page is always one of
// the document's.
class PageField : public QLineEdit {
    Q_OBJECT
public:
    explicit PageField(QWidget* parent = nullptr);

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
