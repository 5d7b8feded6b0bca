/*
 * Builds the settings page and carries out what is chosen on it. Push buttons turn a click into a
 * JSON command for communication, while the two radio groups call their choosers directly with the
 * id of the clicked button. Choices are stored in App, and the capture size is also written
 * through setcookie. Each activation decides which exit button is visible, and the first one also
 * ticks the stored capture size.
 */
#include "views/MyView.h"

#include "components/Setup/FlatButton.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/DeviceServices.h"
#include "views/MainView.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const int pageMargin = 24;
constexpr char radioSkin[] = "RadioButtonSkin";

QString action(const char* name)
{
    return QString::fromLatin1(name);
}

QJsonObject command(const char* name)
{
    return { { "action", action(name) } };
}

// A round placeholder portrait, drawn so the tab needs no picture files.
QPixmap avatarPicture(int side, const QPalette& colours)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.color(QPalette::Midlight));
    painter.drawEllipse(picture.rect());
    painter.setBrush(colours.color(QPalette::Mid));
    painter.drawEllipse(QRectF(side * 0.32, side * 0.18, side * 0.36, side * 0.36));
    // Qt counts angles in sixteenths of a degree, so this draws the upper half of the ellipse as
    // the shoulders. At a side of 72 the ellipse starts at 41.76 and is 50.4 high, so the half
    // ends at 66.96, inside the circle.
    painter.drawChord(QRectF(side * 0.16, side * 0.58, side * 0.68, side * 0.7), 0, 180 * 16);
    return picture;
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

} // namespace

// Each text is both a button's label and the value that gets stored, and its position is the
// button's id.
const QStringList MyView::captureSizes { "320x240", "640x480", "800x600", "1280x720" };

std::function<void()>& MyView::openTestEquipment()
{
    static std::function<void()> open;
    return open;
}

void MyView::setCoveredLeft(int width)
{
    QMargins margins = layout()->contentsMargins();
    // The covered width is added to the normal margin and a negative one counts as zero: 68 gives
    // 92, while -5 gives 24. The other three margins are kept.
    margins.setLeft(std::max(width, 0) + pageMargin);
    layout()->setContentsMargins(margins);
}

MyView::MyView(QWidget* parent)
    : View(parent)
    , m_group(new QButtonGroup(this))
    , m_fblgroup(new QButtonGroup(this))
    , m_exitAnd(new FlatButton("退出应用", this))
    , m_exitIos(new FlatButton("退出应用", this))
    , m_nickname(new QLabel(this))
{
    setWindowTitle("HomeView");
    setDestructionPolicy(DestructionPolicy::Never);
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    page->setSpacing(12);

    auto* avatar = new QLabel(this);
    avatar->setPixmap(avatarPicture(72, palette()));
    auto* nicknameRow = new FlatButton("修改昵称", this);
    nicknameRow->setObjectName("nicknamerow");
    m_nickname->setTextFormat(Qt::PlainText);
    m_nickname->setText(User::username);
    connect(
        &User::registry().notifier(), &FieldNotifier::changed, this, [this](const QString& field) {
            // The notifier reports fields by name, and only this one is shown here.
            if (field == QLatin1String("username"))
                m_nickname->setText(User::username);
        });
    auto* profile = new QHBoxLayout;
    profile->addWidget(avatar);
    profile->addWidget(m_nickname);
    profile->addStretch();
    profile->addWidget(nicknameRow);
    page->addLayout(profile);
    connect(nicknameRow, &QPushButton::clicked, this,
        [this] { communication(command("modifynickname")); });

    page->addWidget(sectionTitle("声音模式", this));
    auto* speakerRow = new QHBoxLayout;
    const QStringList speakerLabels { "听筒", "扬声器" };
    for (int i = 0; i < speakerLabels.size(); ++i) {
        auto* button = new QRadioButton(speakerLabels[i], this);
        button->setProperty("skin", radioSkin);
        // The id is what chooseSpeaker receives: 0 for the earpiece, 1 for the loudspeaker.
        m_group->addButton(button, i);
        speakerRow->addWidget(button);
    }
    speakerRow->addStretch();
    page->addLayout(speakerRow);
    connect(m_group, &QButtonGroup::idClicked, this, &MyView::chooseSpeaker);

    page->addWidget(sectionTitle("视频分辨率", this));
    auto* fbltilegroup = new QWidget(this);
    fbltilegroup->setObjectName("fbltilegroup");
    auto* tiles = new QGridLayout(fbltilegroup);
    tiles->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captureSizes.size(); ++i) {
        auto* button = new QRadioButton(captureSizes[i], fbltilegroup);
        button->setProperty("skin", radioSkin);
        m_fblgroup->addButton(button, i);
        // Fills two columns row by row, so index 3 lands in row 1, column 1.
        tiles->addWidget(button, i / 2, i % 2);
    }
    // The two columns keep to their sizes; the room beside them stays empty.
    tiles->setColumnStretch(2, 1);
    page->addWidget(fbltilegroup);
    connect(m_fblgroup, &QButtonGroup::idClicked, this, &MyView::chooseCaptureSize);

    auto* testButton = new FlatButton("设备检测", this);
    testButton->setObjectName("testequipment");
    connect(testButton, &QPushButton::clicked, this,
        [this] { communication(command("testequipment")); });

    m_exitAnd->setObjectName("exitsystemand");
    m_exitIos->setObjectName("exitsystemios");
    // Both exit buttons stay hidden until activation has looked at the platform.
    m_exitAnd->hide();
    m_exitIos->hide();
    connect(m_exitAnd, &QPushButton::clicked, this, [this] { communication(command("exit")); });
    connect(m_exitIos, &QPushButton::clicked, this, [this] { communication(command("exitios")); });
    auto* actions = new QHBoxLayout;
    actions->addWidget(testButton);
    actions->addWidget(m_exitAnd);
    actions->addWidget(m_exitIos);
    actions->addStretch();
    page->addLayout(actions);
    page->addStretch();

    keepTraceLog();
}

void MyView::communication(const QJsonObject& command)
{
    const QString name = command.value("action").toString();
    if (name == action("exit")) {
        Alerts::confirm("确认退出吗？", this, [] { DeviceServices::instance().exit(); });
    } else if (name == action("exitios")) {
        // No confirmation here, unlike exit: the request is made at once, and the message tells
        // the user to press the home key.
        DeviceServices::instance().exit();
        Alerts::message("按下 Home键 自动退出");
    } else if (name == action("testequipment")) {
        // Calling an empty std::function throws, so without a registered opener the command does
        // nothing.
        if (openTestEquipment())
            openTestEquipment()();
    } else if (name == action("modifynickname")) {
        // The page is nested inside the shell's tabs, so the shell is found by climbing the
        // parents; with no shell above, nothing happens.
        for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget()) {
            if (auto* shell = qobject_cast<MainView*>(owner)) {
                // The parameter named command hides the helper function, hence the global
                // qualifier.
                shell->communication(::command("showprofile"));
                break;
            }
        }
    }
}

void MyView::activated()
{
    if (!m_shown) {
        // Later activations must leave the user's current selection alone.
        m_shown = true;
        selectStoredCaptureSize();
    }
    // A desktop has no home key, so the Android button is the way out there too.
    const bool ios = App::os.get() == QLatin1String("ios");
    m_exitIos->setVisible(ios);
    m_exitAnd->setVisible(!ios);
}

void MyView::chooseSpeaker(int index)
{
    if (index == 0)
        DeviceServices::instance().setAudioRouting(DeviceServices::AudioMode::Voice, false);
    else
        DeviceServices::instance().setAudioRouting(DeviceServices::AudioMode::Media, true);
    // Stored as text, "0" or "1".
    App::speakindex = QString::number(index);
}

void MyView::chooseCaptureSize(int index)
{
    // value gives an empty string for an id outside the list, where at would assert.
    const QString size = captureSizes.value(index);
    App::resolution = size;
    App::setcookie("resolution", size);
}

void MyView::selectStoredCaptureSize()
{
    // An unknown stored size gives -1, and since the ids run from 0 to 3 no button matches and
    // none is checked.
    const int index = int(captureSizes.indexOf(App::resolution.get()));
    if (QAbstractButton* button = m_fblgroup->button(index))
        button->setChecked(true);
}
