#pragma once

#include "model/ICommunication.h"
#include "platform/View.h"

#include <QJsonObject>
#include <QJsonValue>

class Player;
class QLabel;
class QScrollArea;

// The shared-screen tab: the screen another participant shares, played in a box of the
// shared picture's own size, centred and never scaled, and a notice while nothing is
// shared. It learns of sharing from the "sharescreen" broadcasts the shell hands it and,
// at its first showing while someone shares already, from the meeting server.
class ShareScreenView : public View, public ICommunication {
    Q_OBJECT
public:
    explicit ShareScreenView(QWidget* parent = nullptr);

    void setMessage(const QJsonObject& message) override;
    void communication(const QJsonObject& command);

    QWidget* group() const { return m_group; }
    QScrollArea* scroller() const { return m_scroller; }
    QLabel* notice() const { return m_notice; }
    // The box that holds the player, or null while nothing is shared.
    QWidget* publishercontainer() const { return m_box; }
    Player* player() const { return m_player; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showShare(const QJsonObject& message);
    void endShare();
    void fitBox(QSize decoded);
    void centre();

    QScrollArea* m_scroller;
    QWidget* m_group;
    QLabel* m_notice;
    QWidget* m_box = nullptr;
    Player* m_player = nullptr;
    // The sides the message gave, kept to tell which follow the decoded picture.
    QJsonValue m_width;
    QJsonValue m_height;
    bool m_shown = false;
    int m_broadcasts = 0;
};
