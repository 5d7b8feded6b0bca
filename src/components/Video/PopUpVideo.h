#pragma once

#include "model/Record.h"

#include <QJsonObject>
#include <QWidget>

class QLabel;
class VideoTile;

// A muted copy of a tile of the classroom video area in a window of its own, three
// quarters of the screen, in the middle of it. Closing it ends its Player; the window
// itself stays until the next copy replaces it.
class PopUpVideo : public QWidget {
    Q_OBJECT
public:
    explicit PopUpVideo(QWidget* parent = nullptr);

    QString streamname;
    // The record the tapped tile's Player reported.
    RecordPtr config;

    // The texts are kept; the video does not use them.
    void show(const QString& title = {}, const QString& message = {}, const QString& url = {});
    void communication(const QJsonObject& command);

    QWidget* main() const { return m_main; }
    QWidget* header() const { return m_header; }
    QWidget* group() const { return m_group; }
    QLabel* votetitle() const { return m_votetitle; }
    VideoTile* tile() const { return m_tile; }
    QList<QWidget*> titlePictures() const { return m_titlePictures; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addvideo();

    QWidget* m_main;
    QWidget* m_header;
    QWidget* m_group;
    QLabel* m_votetitle;
    QList<QWidget*> m_titlePictures;
    VideoTile* m_tile = nullptr;
    bool m_placed = false;
    QString m_title;
    QString m_message;
    QString m_url;
};
