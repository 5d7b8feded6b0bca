#pragma once

#include <QLabel>

// A picture that closes a window when tapped.
class ClosePicture : public QLabel {
    Q_OBJECT
public:
    ClosePicture(const QPixmap& picture, QWidget* window, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_window;
};
