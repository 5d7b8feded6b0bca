#pragma once

#include "model/Record.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class AudibleTiles;
class PopUpVideo;
class QScrollArea;
class QToolButton;
class VideoTile;

// The classroom's own video area: the teacher-role participant added last in a 16:9
// teacher area, the students in a strip of half-width tiles under it. It follows
// `uservideos` from its first showing on, tells its owner how high it wants to be
// ("setVideoHeight"), and opens a pop-up copy of a tapped tile.
class VideoModule : public QWidget {
    Q_OBJECT
public:
    static constexpr int firstResizeDelayMs = 2000;
    static constexpr int buttonGap = 5;

    explicit VideoModule(AudibleTiles& audible, QWidget* parent = nullptr);

    // Receives {"action":"setVideoHeight","height":...}.
    std::function<void(const QJsonObject&)> callback;
    void communication(const QJsonObject& command);
    void resizeHeight();

    QWidget* teacherVideo() const { return m_teacherVideo; }
    VideoTile* teacherTile() const { return m_teacherTile; }
    QWidget* stuvideos() const { return m_stuvideos; }
    QScrollArea* videosscroller() const { return m_videosscroller; }
    const QList<VideoTile*>& realvideos() const { return m_realvideos; }
    QWidget* showhidebtn() const { return m_showhidebtn; }
    QToolButton* showbtn() const { return m_showbtn; }
    QToolButton* hidebtn() const { return m_hidebtn; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void added(const RecordPtr& entry);
    void removed(const RecordPtr& entry);
    void reset();
    void insertTeacherVideo(const RecordPtr& entry);
    void removeTeacherVideo();
    VideoTile* makeTile(const RecordPtr& entry, QSize size, QWidget* parent);
    void removeTile(VideoTile* tile);
    void placeStudents();
    void openPopUp(const QJsonObject& config);
    void send(double height);

    AudibleTiles& m_audible;
    QWidget* m_teacherVideo;
    VideoTile* m_teacherTile = nullptr;
    QWidget* m_stuvideos;
    QScrollArea* m_videosscroller;
    QWidget* m_realvideosGroup;
    QList<VideoTile*> m_realvideos;
    QWidget* m_showhidebtn;
    QToolButton* m_showbtn;
    QToolButton* m_hidebtn;
    int m_stripHeight = 0;
    bool m_listening = false;
    QTimer m_firstResize;
};
