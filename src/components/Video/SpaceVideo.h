#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The placeholder of a grid cell that no participant fills: its outline, both diagonals
// and a camera picture in the middle.
class SpaceVideo : public QWidget {
    Q_OBJECT
public:
    explicit SpaceVideo(QWidget* parent = nullptr);

    QString _id;
    // The cell's own id, made when the grid is built.
    QString id;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_camera;
};
