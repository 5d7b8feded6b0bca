#pragma once

#include "components/Module/LocalCommandTarget.h"
#include "model/ICommunication.h"
#include "util/HashMap.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class EmotionWindow;
class MessageList;
class SendToField;
#include "text/Parlevox.h"
class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

// The classroom's text chat: the room's chat records as bubbles (others' on the left,
// the participant's own on the right), an input that sends public or private chat
// records on the shared connection, the room's chat history asked for once per visit,
// and a switch that collapses the panel to its switch bar at the screen's right edge.
//
// Records reach the list in the order they were handed over, at most a few
// milliseconds' worth per turn of the event loop, so a large history or a flood of
// messages leaves the event thread turning; later records wait behind. The list keeps
// the newest `limit.chatbubbles` bubbles: the oldest leave first, so a long class
// cannot exhaust memory. The history is taken once, in answer to the panel's request.
//
// Collapsed, the panel shows only its switch bar; where it stands is its container's
// layout's to decide, told by `collapsedChanged`.
class ChatModule : public QWidget, public ICommunication, public LocalCommandTarget {
    Q_OBJECT
public:
    static constexpr int kInputDelayMs = 3000;
    static constexpr int kHistoryPollMs = 1000;
    static constexpr int kScrollDelayMs = 100;
    static constexpr int kHistoryScrollDelayMs = 1000;
    // How long one turn of the event loop may spend adding bubbles: half a frame.
    static constexpr int kAddBudgetMs = 8;
    static constexpr int kSendToWidth = 90;

    explicit ChatModule(QWidget* parent = nullptr);
    ~ChatModule() override;

    // ICommunication
    void setMessage(const QJsonObject& message) override;
    // LocalCommandTarget: "switch", "sendmessage", "public_msg", "priavte_msg",
    // "chathistory"; anything else does nothing.
    void communication(const QJsonObject& command) override;

    QWidget* switchbar() const { return m_switchbar; }
    QToolButton* switchOff() const { return m_switchOff; }
    QToolButton* switchOn() const { return m_switchOn; }
    QScrollArea* msggroupscroller() const { return m_msggroupscroller; }
    MessageList* msggroup() const { return m_msggroup; }
    QWidget* inputgroup() const { return m_inputgroup; }
    QPlainTextEdit* inputtextarea() const { return m_inputtextarea; }
    SendToField* sendto() const { return m_sendto; }
    QPushButton* sendbtn() const { return m_sendbtn; }
    // Null during the first kInputDelayMs.
    Parlevox* inputrtf() const { return m_inputrtf; }
    bool isHistoryPollRunning() const { return m_checkconntimer.isActive(); }
    bool isScrollPending() const { return m_scrollertimer.isActive(); }
    bool isCollapsed() const;
    // Records handed over but not yet in the list.
    int pendingRecords() const { return int(m_pending.size()); }

signals:
    void collapsedChanged(bool collapsed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pending {
        QJsonObject record;
        bool scroll; // a live record asks for a scroll
        bool lastOfHistory; // the history's scroll follows it
    };

    void buildLayout();
    void makeInputRtf();
    void fitInputGroup();
    void checkConnection();
    void sendmessage();
    void clearInputRtf();
    void toggle();
    void enqueue(QList<Pending> records);
    void drain();
    void keepWithinLimit();
    void addBubble(const QJsonObject& record);
    void scrollToBottom();

    QWidget* m_switchbar;
    QToolButton* m_switchOff;
    QToolButton* m_switchOn;
    QScrollArea* m_msggroupscroller;
    MessageList* m_msggroup;
    QWidget* m_inputgroup;
    QBoxLayout* m_inputLayout;
    QPlainTextEdit* m_inputtextarea;
    SendToField* m_sendto;
    QPushButton* m_sendbtn;
    QPointer<Parlevox> m_inputrtf;
    EmotionWindow* m_emotionwindow;
    std::optional<HashMap> m_emotionmap;

    QTimer m_inputDelay;
    QTimer m_checkconntimer;
    QTimer m_scrollertimer;
    QTimer m_historyScroll;
    QTimer m_drain;
    QTimer m_turnEnd;
    QElapsedTimer m_turnClock;
    QList<Pending> m_pending;
    qsizetype m_pendingStart = 0;
    enum class History { NotAsked, Asked, Taken };
    History m_history = History::NotAsked;
};
