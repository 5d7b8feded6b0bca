#include "views/ShareScreenView.h"

#include "classroom/SharedScreenRules.h"
#include "classroom/SharingParameters.h"
#include "classroom/TileRecords.h"
#include "components/Player/Player.h"
#include "components/Video/VideoStyle.h"
#include "model/App.h"
#include "model/ObservableList.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ShareScreenView::ShareScreenView(QWidget* parent)
    : View(parent)
    , m_scroller(new QScrollArea(this))
    , m_group(new QWidget)
    , m_notice(new QLabel(QStringLiteral("当前没有共享屏幕"), this))
{
    setWindowTitle("HomeView");
    setObjectName("ShareScreenView");
    setDestructionPolicy(DestructionPolicy::Never);
    m_scroller->setObjectName("scroller");
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the group, which was made without a parent.
    m_scroller->setWidget(m_group);
    m_group->setObjectName("group");
    m_notice->setObjectName("notice");
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(VideoStyle::notice);
    keepTraceLog();
}

void ShareScreenView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    if (std::exchange(m_shown, true))
        return;
    centre();
    const QList<RecordPtr>& users = App::userlist().items();
    const bool sharing = std::any_of(users.begin(), users.end(),
        [](const RecordPtr& user) { return user->text("sharescreen") == QLatin1String("on"); });
    // A broadcast heard while the server is asked is newer than its answer.
    if (sharing)
        SharingParameters::request(this, [this, asked = m_broadcasts](const QJsonObject& message) {
            if (asked == m_broadcasts)
                communication(message);
        });
}

void ShareScreenView::setMessage(const QJsonObject& message)
{
    communication(message);
}

void ShareScreenView::communication(const QJsonObject& command)
{
    if (command.value("action").toString() != QLatin1String("broadcast"))
        return;
    ++m_broadcasts;
    switch (SharedScreenRules::status(command.value("status"))) {
    case SharedScreenRules::Status::On:
        showShare(command);
        break;
    case SharedScreenRules::Status::Off:
        endShare();
        break;
    case SharedScreenRules::Status::Other:
        break;
    }
}

void ShareScreenView::showShare(const QJsonObject& message)
{
    // Ending the earlier share first means that two "on" messages in a row leave one box. The
    // notice this brings up is hidden again below.
    endShare();
    m_width = message.value("width");
    m_height = message.value("height");
    // No picture has been decoded yet, so the view's size is the third argument; fitBox repeats
    // the call with the decoded size.
    const QSize box = SharedScreenRules::boxSize(m_width, m_height, size());
    const PlayerRecords records = TileRecords::sharedScreen(message);
    m_box = new QWidget(m_group);
    m_box->setObjectName("publishercontainer");
    m_box->resize(box);
    m_player = new Player(
        records.config, records.video, records.audio, Player::Source::SharedScreen, m_box);
    m_player->setBoxSize(box.width(), box.height());
    // A message that does not say how large the picture is gets the picture's own size.
    connect(m_player, &Player::streamSizeChanged, this, &ShareScreenView::fitBox);
    m_box->show();
    m_notice->hide();
    centre();
}

void ShareScreenView::endShare()
{
    // The member is null before the box is destroyed, and deleting null does nothing, so this also
    // runs when nothing is shared. The player is a child of the box and goes with it.
    delete std::exchange(m_box, nullptr);
    m_player = nullptr;
    m_notice->show();
}

void ShareScreenView::fitBox(QSize decoded)
{
    if (!m_box)
        return;
    const QSize box = SharedScreenRules::boxSize(m_width, m_height, decoded);
    // An unchanged size needs no redraw or new position.
    if (box == m_box->size())
        return;
    m_box->resize(box);
    m_player->redraw();
    centre();
}

// The picture is never scaled; one larger than the view starts at its left or top edge
// and the view scrolls.
void ShareScreenView::centre()
{
    const QSize view = size();
    // An empty QSize is -1 by -1, so without a box the maximum below is the view's own size.
    const QSize box = m_box ? m_box->size() : QSize();
    // A view of 800 by 600 with a box of 1000 by 400 gives a group of 1000 by 600: it scrolls
    // sideways and leaves height to centre in.
    m_group->resize(std::max(view.width(), box.width()), std::max(view.height(), box.height()));
    if (m_box)
        m_box->move(SharedScreenRules::centre(view, box));
}

void ShareScreenView::resizeEvent(QResizeEvent*)
{
    // No layout manages these children, so they are placed by hand at each resize.
    m_scroller->setGeometry(rect());
    m_notice->setGeometry(rect());
    centre();
}
