#include "components/Chat/ChatModule.h"

#include "components/Chat/EmotionWindow.h"
#include "components/Chat/MessageLeft.h"
#include "components/Chat/MessageList.h"
#include "components/Chat/MessageRight.h"
#include "components/Chat/SendToField.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "platform/DensityClass.h"
#include "skins/PictureBook.h"
#include "text/Markup.h"
#include "text/Parlevox.h"
#include "util/JsonText.h"
#include "util/Settings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace SignallingProtocol;

const QString& actionKey = Key::action;

QToolButton* switchPicture(const char* name, PictureBook::Picture picture, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // The picture depends on the screen density, but the icon size below does not, so the button
    // takes the same room whichever pixmap is chosen.
    const QPixmap pixmap = PictureBook::picture(picture, DensityClass::current());
    button->setIcon(pixmap);
    button->setIconSize(PictureBook::baseSize(picture));
    return button;
}

} // namespace

ChatModule::ChatModule(QWidget* parent)
    : QWidget(parent)
    , m_emotionwindow(new EmotionWindow(this))
{
    setObjectName(QStringLiteral("chat"));
    m_emotionwindow->hide();
    buildLayout();

    m_emotionmap = m_emotionwindow->getassets();

    m_inputDelay.setSingleShot(true);
    connect(&m_inputDelay, &QTimer::timeout, this, &ChatModule::makeInputRtf);
    m_inputDelay.start(kInputDelayMs);

    connect(&m_checkconntimer, &QTimer::timeout, this, &ChatModule::checkConnection);
    m_checkconntimer.start(kHistoryPollMs);

    m_scrollertimer.setSingleShot(true);
    m_scrollertimer.setInterval(kScrollDelayMs);
    connect(&m_scrollertimer, &QTimer::timeout, this, [this] {
        QScrollBar* bar = m_msggroupscroller->verticalScrollBar();
        bar->setValue(m_msggroup->height() - m_msggroupscroller->viewport()->height());
    });

    m_historyScroll.setSingleShot(true);
    m_historyScroll.setInterval(kHistoryScrollDelayMs);
    connect(&m_historyScroll, &QTimer::timeout, this, &ChatModule::scrollToBottom);

    m_drain.setSingleShot(true);
    m_drain.setInterval(0);
    connect(&m_drain, &QTimer::timeout, this, &ChatModule::drain);
    // Runs at the next turn of the event loop: the turn's budget is spent until then.
    m_turnEnd.setSingleShot(true);
    m_turnEnd.setInterval(0);
}

ChatModule::~ChatModule() = default;

void ChatModule::buildLayout()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_switchbar = new QWidget(this);
    m_switchbar->setObjectName(QStringLiteral("switchbar"));
    auto* bar = new QVBoxLayout(m_switchbar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_switchOff = switchPicture("switch_off", PictureBook::Picture::SwitchOff, m_switchbar);
    m_switchOn = switchPicture("switch_on", PictureBook::Picture::SwitchOn, m_switchbar);
    bar->addStretch();
    bar->addWidget(m_switchOff);
    bar->addWidget(m_switchOn);
    bar->addStretch();
    // The panel starts open, and isCollapsed reads that state from which of the two buttons is
    // hidden.
    m_switchOn->hide();
    const auto tap = [this] { communication({ { actionKey, QStringLiteral("switch") } }); };
    connect(m_switchOff, &QToolButton::clicked, this, tap);
    connect(m_switchOn, &QToolButton::clicked, this, tap);
    row->addWidget(m_switchbar);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    m_msggroupscroller = new QScrollArea(this);
    m_msggroupscroller->setObjectName(QStringLiteral("msggroupscroller"));
    m_msggroupscroller->setWidgetResizable(true);
    m_msggroupscroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    m_msggroup = new MessageList;
    m_msggroupscroller->setWidget(m_msggroup);
    content->addWidget(m_msggroupscroller, 1);

    m_inputgroup = new QWidget(this);
    m_inputgroup->setObjectName(QStringLiteral("inputgroup"));
    m_inputLayout = new QHBoxLayout(m_inputgroup);
    m_inputLayout->setContentsMargins(0, 0, 0, 0);
    m_inputtextarea = new QPlainTextEdit(m_inputgroup);
    m_inputtextarea->setObjectName(QStringLiteral("inputtextarea"));
    m_inputtextarea->setFixedHeight(56);
    m_sendto = new SendToField(m_inputgroup);
    m_sendto->setFixedWidth(kSendToWidth);
    m_sendbtn = new QPushButton(QStringLiteral("发送"), m_inputgroup);
    m_sendbtn->setObjectName(QStringLiteral("sendbtn"));
    m_sendbtn->setProperty("skin", "ChatControlBarButton");
    connect(m_sendbtn, &QPushButton::clicked, this, [this] {
        communication({ { actionKey, QStringLiteral("sendmessage") } });
    });
    m_inputLayout->addWidget(m_inputtextarea, 1);
    m_inputLayout->addWidget(m_sendto);
    m_inputLayout->addWidget(m_sendbtn);
    content->addWidget(m_inputgroup);
    row->addLayout(content, 1);
}

void ChatModule::setMessage(const QJsonObject& message)
{
    communication(message);
}

void ChatModule::communication(const QJsonObject& command)
{
    const QString action = command.value(actionKey).toString();
    if (action == QLatin1String("switch")) {
        toggle();
    } else if (action == QLatin1String("sendmessage")) {
        sendmessage();
    } else if (action == Action::publicMsg || action == Action::privateMsg) {
        enqueue({ { command, true, false } });
    } else if (action == Action::chatHistory) {
        // The history this panel asked for, once: a server that sends more, or sends one
        // unasked, cannot make the panel take a class's chat again and again.
        if (m_history != History::Asked)
            return;
        m_history = History::Taken;
        const QJsonArray data = command.value(Key::data).toArray();
        // Newest first on the wire; the oldest goes highest. Only the newest records
        // the panel keeps are taken: the older ones would leave at once.
        const qsizetype limit = Settings::chatBubbleLimit.get();
        qsizetype end = 0;
        for (qsizetype kept = 0; end < data.size() && kept < limit; ++end)
            kept += data.at(end).isObject() ? 1 : 0;
        QList<Pending> history;
        history.reserve(end);
        for (qsizetype i = end - 1; i >= 0; --i) {
            if (data.at(i).isObject())
                history.append({ data.at(i).toObject(), false, false });
        }
        if (history.isEmpty()) {
            m_historyScroll.start();
            return;
        }
        history.last().lastOfHistory = true;
        enqueue(std::move(history));
    }
}

void ChatModule::fitInputGroup()
{
    // The input area takes what the switch bar leaves: a panel 300 wide with a bar of 20 gives
    // 280. A panel narrower than its bar gives 0, not a negative width.
    m_inputgroup->setFixedWidth(std::max(0, width() - m_switchbar->width()));
}

void ChatModule::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A panel still hidden when its field was made had no width of its own yet, so the
    // input area keeps following the panel.
    if (m_inputrtf)
        fitInputGroup();
}

// Runs once, when the input delay ends. Until m_inputrtf is set on the last line, sendmessage
// returns early and resizeEvent leaves the input area alone.
void ChatModule::makeInputRtf()
{
    fitInputGroup();
    auto* host = new QWidget(m_inputgroup);
    host->setObjectName(QStringLiteral("inputuc"));
    host->resize(m_inputgroup->size());
    auto* field = new Parlevox(host);
    QTextCharFormat format;
    format.setFontFamilies({ QStringLiteral("宋体") });
    format.setProperty(QTextFormat::FontPixelSize, 12);
    format.setForeground(QColor(0x666666));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    field->setDefaultTextFormat(format);
    field->html = true;
    field->setType(Parlevox::INPUT);
    field->setSize(m_inputgroup->width(), m_inputgroup->height());
    field->autoScroll = true;
    // The field only gathers the body; the participant types into the text area.
    host->hide();
    // Index 2 is between the send-to field and the send button; being hidden, the host takes no
    // room there.
    m_inputLayout->insertWidget(2, host);
    m_inputrtf = field;
}

void ChatModule::checkConnection()
{
    if (m_emotionmap && ShellMessages::send(SignallingProtocol::historyRequest)) {
        m_checkconntimer.stop();
        m_history = History::Asked;
    }
}

void ChatModule::sendmessage()
{
    if (User::gag->contains(SignallingProtocol::on))
        return;
    const QString typed = m_inputtextarea->toPlainText();
    if (typed.isEmpty()) {
        Alerts::message(QStringLiteral("请输入消息!"));
        return;
    }
    if (m_sendto->targetLeft()) {
        // Kept until the participant picks someone present or goes back to the room.
        Alerts::message(QStringLiteral("对方已离开，消息未发送。"));
        return;
    }
    if (!m_inputrtf)
        return;
    m_inputrtf->append(Markup::escape(typed));
    const QDateTime now = QDateTime::currentDateTime();
    const QString body = m_inputrtf->exportXML().toDocument();
    const QString target = m_sendto->toolTip();
    const QString record = target.isEmpty() ? ShellMessages::publicMessage(body, now)
                                            : ShellMessages::privateMessage(body, target, now);
    clearInputRtf();
    if (!ShellMessages::send(record)) {
        // Kept for another try: nothing reached the room.
        Alerts::message(QStringLiteral("网络未连接，消息未发送。"));
        return;
    }
    m_inputtextarea->clear();
}

void ChatModule::clearInputRtf()
{
    // The blank brings back the default format that the cleared text took away.
    m_inputrtf->clear();
    m_inputrtf->append(QStringLiteral(" "));
    m_inputrtf->clear();
}

bool ChatModule::isCollapsed() const
{
    // isHidden reads the button's own flag, so the answer holds even while the whole panel is not
    // shown.
    return m_switchOff->isHidden();
}

void ChatModule::toggle()
{
    const bool collapse = !isCollapsed();
    m_switchOff->setVisible(!collapse);
    m_switchOn->setVisible(collapse);
    m_msggroupscroller->setVisible(!collapse);
    m_inputgroup->setVisible(!collapse);
    emit collapsedChanged(collapse);
}

void ChatModule::enqueue(QList<Pending> records)
{
    m_pending.append(std::move(records));
    // Records that wait beyond what the list keeps would leave as soon as they came.
    const qsizetype limit = Settings::chatBubbleLimit.get();
    while (m_pending.size() - m_pendingStart > limit) {
        if (m_pending.at(m_pendingStart).lastOfHistory)
            m_historyScroll.start();
        m_pending[m_pendingStart++] = {};
    }
    // Under a steady flood the queue never runs dry; what was taken goes now and then.
    if (m_pendingStart > 4096 && 2 * m_pendingStart > m_pending.size()) {
        m_pending.remove(0, m_pendingStart);
        m_pendingStart = 0;
    }
    if (!m_drain.isActive())
        drain();
}

void ChatModule::drain()
{
    // The budget is per turn of the event loop, whether the records come one by one
    // (a flood of live messages) or as one history.
    if (!m_turnEnd.isActive()) {
        m_turnClock.start();
        m_turnEnd.start();
    }
    while (m_pendingStart < m_pending.size()) {
        if (m_turnClock.elapsed() >= kAddBudgetMs) {
            m_drain.start();
            keepWithinLimit();
            return;
        }
        const Pending next = std::move(m_pending[m_pendingStart]);
        ++m_pendingStart;
        addBubble(next.record);
        if (next.scroll)
            scrollToBottom();
        if (next.lastOfHistory)
            m_historyScroll.start();
    }
    m_pending.clear();
    m_pendingStart = 0;
    keepWithinLimit();
}

void ChatModule::keepWithinLimit()
{
    // Past the limit the oldest leave a hundredth of it at once: each departure moves
    // the rows in sight and the scroll bar, which a busy class would pay on every turn.
    const int limit = Settings::chatBubbleLimit.get();
    const int excess = m_msggroup->count() - limit;
    if (excess > 0)
        m_msggroup->removeFirst(excess + std::max(1, limit / 100) - 1);
}

void ChatModule::addBubble(const QJsonObject& record)
{
    const auto report = [this](const QJsonObject& command) { communication(command); };
    ChatBubble* bubble = nullptr;
    // The id is turned into text before comparing, and a match puts the bubble on the
    // participant's own side.
    if (JsonText::toText(record.value(Key::userid)) == User::id.get())
        bubble = new MessageRight(record, report);
    else
        bubble = new MessageLeft(record, report);
    bubble->resize(m_msggroup->width(), bubble->height());
    // The list takes ownership here and stacks the bubble by its present height. It also starts
    // listening for heightChanged, so it can restack if addParlevox changes that height.
    m_msggroup->append(bubble);
    bubble->addParlevox();
}

void ChatModule::scrollToBottom()
{
    // A pending scroll already covers this request. Not restarting it keeps a steady stream of
    // messages from putting the scroll off for ever.
    if (m_scrollertimer.isActive())
        return;
    // Uses the summed row height, since the list's own height may lag behind it. Rows of 300 in a
    // viewport of 400 need no scroll.
    if (m_msggroup->contentHeight() < m_msggroupscroller->viewport()->height())
        return;
    m_scrollertimer.start();
}
