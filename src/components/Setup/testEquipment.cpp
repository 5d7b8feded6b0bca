#include "testEquipment.h"

#include "components/Setup/CameraVideo.h"
#include "components/Setup/FlatButton.h"
#include "components/Setup/LevelBar.h"
#include "components/Setup/testEquipmentStyle.h"
#include "media/CaptureRegistry.h"
#include "media/LoopingSound.h"
#include "media/MicrophoneLoopback.h"
#include "media/SoundOutput.h"
#include "media/TestSound.h"
#include "model/App.h"
#include "platform/DeviceServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Permission = DeviceServices::Permission;

const QString notShowKey = QStringLiteral("notshowtestequipment");
const QString cameraKey = QStringLiteral("cameraindex");

// The stretch at the end keeps the widgets together at the left. The row is made without a parent
// and belongs to the column it is later added to.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* made = new QHBoxLayout;
    for (QWidget* widget : widgets)
        made->addWidget(widget);
    made->addStretch();
    return made;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The close picture, drawn so that it is sharp at any density.
QIcon closePicture(const QPalette& palette)
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::HighlightedText), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(16, 16, 48, 48);
    painter.drawLine(48, 16, 16, 48);
    return QIcon(picture);
}
} // namespace

testEquipment::testEquipment(SoundOutputFactory makeOutput, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_makeOutput(makeOutput ? std::move(makeOutput) : SoundOutputFactory(&SoundOutput::create))
    , m_buttonbar(new QButtonGroup(this))
    , m_playmusictimer(this)
    , m_playmictimer(this)
    , m_pageStart(this)
{
    // Closing also deletes the object, so it has to be created with new and not used after it is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("设备检测"));

    m_playmusictimer.setObjectName(QStringLiteral("playmusictimer"));
    m_playmusictimer.setInterval(meterIntervalMs);
    m_playmictimer.setObjectName(QStringLiteral("playmictimer"));
    m_playmictimer.setInterval(meterIntervalMs);
    // The meter is polled, not pushed: each tick reads the present peak, and zero when no sound
    // exists.
    connect(&m_playmusictimer, &QTimer::timeout, this,
        [this] { m_playmusiccanvas->setFraction(m_sound ? m_sound->peak() : 0.0); });
    connect(&m_playmictimer, &QTimer::timeout, this, [this] {
        if (m_loopback)
            m_playmiccanvas->setFraction(m_loopback->activityLevel() / 100.0);
    });
    // Being single shot and restarted by each change of page, the timer holds one pending start at
    // most.
    m_pageStart.setSingleShot(true);
    m_pageStart.setTimerType(Qt::PreciseTimer);
    connect(&m_pageStart, &QTimer::timeout, this, &testEquipment::startPageTest);

    QStringList cameras;
    // Cameras are labelled by number from 1, while the row, which is also the index asked of the
    // registry, counts from 0: the first label stands for camera 0. The list is read once, when
    // the window is built.
    for (int i = 1; i <= CaptureRegistry::cameraNames().size(); ++i)
        cameras.append(QStringLiteral("摄像头") + QString::number(i));
    m_camerasarr.setStringList(cameras);
    m_microphonesarr.setStringList(CaptureRegistry::microphoneNames());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());

    layout->addWidget(makeButtonBar());

    auto* viewstack1 = new QWidget(this);
    viewstack1->setObjectName(QStringLiteral("viewstack1"));
    auto* stack = new QVBoxLayout(viewstack1);
    stack->setContentsMargins(testEquipmentStyle::pageMargins);
    // The order has to match the page numbers, because showPage compares them with positions in
    // this list and the buttons of the bar use the same numbers as ids. The pages are made without
    // a parent and get one in the loop.
    m_pages = { makeSpeakerPage(), makeMicrophonePage(), makeCameraPage() };
    for (QWidget* page : m_pages) {
        page->setParent(viewstack1);
        stack->addWidget(page);
    }
    layout->addWidget(viewstack1, 1);

    m_notshowtestequipment = new QCheckBox(QStringLiteral("下次不再显示设备检测"), this);
    m_notshowtestequipment->setObjectName(notShowKey);
    m_notshowtestequipment->setProperty("skin", "CheckBoxSkin");
    // The tick is restored before the signal is connected, so reading the saved choice does not
    // write it back.
    m_notshowtestequipment->setChecked(App::getcookie(notShowKey) == QLatin1String("true"));
    connect(m_notshowtestequipment, &QCheckBox::toggled, this, [](bool ticked) {
        App::setcookie(notShowKey, ticked ? QStringLiteral("true") : QStringLiteral("false"));
    });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(testEquipmentStyle::footerMargins);
    footer->addWidget(m_notshowtestequipment);
    layout->addLayout(footer);

    // The opening page is only shown. The delayed start is armed in selectPage alone, so here the
    // test waits for its button.
    showPage(m_page);
}

testEquipment::~testEquipment() = default;

QWidget* testEquipment::makeButtonBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("buttonbar"));
    // The segments are the bar's own buttons, so the bar's skin dresses them by position.
    bar->setProperty("skin", "TopButtonBarSkin");
    auto* segments = new QHBoxLayout(bar);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    const QStringList labels { QStringLiteral("扬声器"), QStringLiteral("麦克风"),
        QStringLiteral("摄像头") };
    for (int i = 0; i < labels.size(); ++i) {
        auto* choice = new QPushButton(labels[i], bar);
        choice->setCheckable(true);
        choice->setChecked(i == m_page);
        // The first and the last segment each ask for half of the bar: they share what the
        // middle one, at its measured width, leaves.
        const bool halfOfTheBar = i == 0 || i == labels.size() - 1;
        choice->setSizePolicy(
            halfOfTheBar ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The id is the page number that idClicked hands to selectPage.
        m_buttonbar->addButton(choice, i);
        segments->addWidget(choice, halfOfTheBar ? 1 : 0);
    }
    connect(m_buttonbar, &QButtonGroup::idClicked, this, &testEquipment::selectPage);
    return bar;
}

QWidget* testEquipment::makeHeader()
{
    auto* headerbg = new QWidget(this);
    headerbg->setObjectName(QStringLiteral("headerbg"));
    headerbg->setAutoFillBackground(true);
    headerbg->setBackgroundRole(QPalette::Highlight);
    auto* row = new QHBoxLayout(headerbg);
    auto* title = new QLabel(QStringLiteral("设备检测"), headerbg);
    title->setForegroundRole(QPalette::HighlightedText);
    auto* close = new QToolButton(headerbg);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(closePicture(palette()));
    close->setIconSize(testEquipmentStyle::closeIcon);
    // The button goes through the normal close, so closeEvent stops the tests before the window is
    // deleted.
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(close);
    return headerbg;
}

QPushButton* testEquipment::commandButton(const QString& text, const char* action, QWidget* page)
{
    auto* made = new FlatButton(text, page);
    made->setObjectName(QLatin1String(action));
    // One text serves as object name and as action, so it must be one that communication knows;
    // otherwise the button does nothing.
    const QJsonObject command { { QStringLiteral("action"), QLatin1String(action) } };
    connect(made, &QPushButton::clicked, this, [this, command] { communication(command); });
    return made;
}

QWidget* testEquipment::makeSpeakerPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(
        hint(QStringLiteral("点击“播放”，能听到声音并看到音量条跳动，说明扬声器正常。"), page));
    m_playmusic = commandButton(QStringLiteral("播放"), "playmusic", page);
    m_stopmusic = commandButton(QStringLiteral("停止"), "stopmusic", page);
    // Nothing plays yet. From here on playMusic and stopMusic switch the two buttons in opposite
    // directions.
    m_stopmusic->setEnabled(false);
    column->addLayout(row({ m_playmusic, m_stopmusic }));
    m_playmusiccanvas = new LevelBar(QStringLiteral("playmusiccanvas"), page);
    column->addWidget(m_playmusiccanvas);
    column->addStretch();
    return page;
}

QWidget* testEquipment::makeMicrophonePage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Listed for the user to see; the test always takes the default microphone.
    auto* microphones = new QComboBox(page);
    microphones->setObjectName(QStringLiteral("MicrophoneComboBox"));
    microphones->setModel(&m_microphonesarr);
    column->addWidget(microphones);
    column->addWidget(
        hint(QStringLiteral("对着麦克风说话，能听到自己的声音并看到音量条跳动，说明麦克风正常。"),
            page));
    column->addLayout(row({ commandButton(QStringLiteral("开始检测"), "playmic", page),
        commandButton(QStringLiteral("停止检测"), "stopmic", page) }));
    m_playmiccanvas = new LevelBar(QStringLiteral("playmiccanvas"), page);
    column->addWidget(m_playmiccanvas);
    column->addStretch();
    return page;
}

QWidget* testEquipment::makeCameraPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    m_cameraComboBox = new QComboBox(page);
    m_cameraComboBox->setObjectName(QStringLiteral("CameraComboBox"));
    m_cameraComboBox->setModel(&m_camerasarr);
    // Giving the box a filled model selects its first row. Clearing that leaves the choice to
    // startPageTest, which restores the saved camera, or to playCamera, which takes the first.
    m_cameraComboBox->setCurrentIndex(-1);
    // This signal comes from the user's choice and not from setCurrentIndex, so a selection made
    // by the code neither saves a camera nor restarts the preview.
    connect(m_cameraComboBox, &QComboBox::activated, this, &testEquipment::chooseCamera);
    column->addLayout(
        row({ m_cameraComboBox, commandButton(QStringLiteral("开始预览"), "playcamera", page),
            commandButton(QStringLiteral("停止预览"), "stopcamera", page) }));
    m_videodisplay = new QWidget(page);
    m_videodisplay->setObjectName(QStringLiteral("videodisplay"));
    m_videodisplay->setMinimumSize(testEquipmentStyle::previewMinimum);
    auto* display = new QVBoxLayout(m_videodisplay);
    display->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_videodisplay, 1);
    return page;
}

void testEquipment::show()
{
    // The window covers the whole primary screen; with no screen it keeps the geometry it has.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    QWidget::show();
    raise();
    activateWindow();
}

void testEquipment::communication(const QJsonObject& command)
{
    // A missing action, or one that is not a string, reads as empty text and matches no branch, so
    // nothing happens.
    const QString action = command.value(QStringLiteral("action")).toString();
    if (action == QLatin1String("playmusic"))
        playMusic();
    else if (action == QLatin1String("stopmusic"))
        stopMusic();
    else if (action == QLatin1String("playmic"))
        playMic();
    else if (action == QLatin1String("stopmic"))
        stopMic();
    else if (action == QLatin1String("playcamera"))
        playCamera();
    else if (action == QLatin1String("stopcamera"))
        stopCamera();
}

void testEquipment::setMessage(const QJsonObject&)
{
    // The content of the message plays no part: its arrival alone ends whatever test is running.
    stopAll();
}

void testEquipment::selectPage(int page)
{
    // A click on the segment already chosen ends here, so it neither interrupts nor restarts the
    // running test.
    if (page == m_page || page < SpeakerPage || page > CameraPage)
        return;
    m_page = page;
    // After a click the segment is checked already; this keeps the bar in step when the page is
    // chosen by a call.
    if (QAbstractButton* choice = m_buttonbar->button(page))
        choice->setChecked(true);
    // The tests left behind are stopped at once, while the new one waits for the timer, so two
    // pages do not play together.
    if (page != SpeakerPage)
        stopMusic();
    if (page != MicrophonePage)
        stopMic();
    if (page != CameraPage)
        stopCamera();
    // Only the page shown last starts its test: a quick run over the pages starts one.
    m_pageStart.start(page == SpeakerPage ? speakerStartDelayMs : testStartDelayMs);
    showPage(page);
}

void testEquipment::showPage(int page)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == page);
}

void testEquipment::startPageTest()
{
    // The page is read when the timer fires, not when it was started, so the test fits the page
    // then on display.
    switch (m_page) {
    case SpeakerPage:
        playMusic();
        break;
    case MicrophonePage:
        playMic();
        break;
    case CameraPage:
        // A saved text that is no number counts as 0. A saved row that no longer exists, such as 2
        // with two cameras, leaves the box without a selection, and playCamera then falls back to
        // row 0.
        if (m_camerasarr.rowCount() > 0)
            m_cameraComboBox->setCurrentIndex(
                App::getcookie(cameraKey, QStringLiteral("0")).toInt());
        playCamera();
        break;
    }
}

void testEquipment::chooseCamera(int row)
{
    if (row < 0 || row >= m_camerasarr.rowCount())
        return;
    m_cameraComboBox->setCurrentIndex(row);
    // The choice is kept twice: in App for the running program and in the cookie that
    // startPageTest reads.
    App::cameraindex = QString::number(row);
    App::setcookie(cameraKey, QString::number(row));
    stopCamera();
    playCamera();
}

void testEquipment::playMusic()
{
    // An earlier sound is destroyed before its output is replaced, because it refers to that
    // output.
    m_sound.reset();
    m_musicOutput = m_makeOutput(nullptr);
    // The test sound is generated at the output's own sample rate and channel count, so the two
    // agree.
    m_sound = std::make_unique<LoopingSound>(
        TestSound::make(m_musicOutput->sampleRate(), m_musicOutput->channels()), *m_musicOutput);
    m_sound->play();
    m_playmusic->setEnabled(false);
    m_stopmusic->setEnabled(true);
    m_playmusictimer.start();
}

void testEquipment::stopMusic()
{
    // With no sound there is nothing to undo, which lets selectPage and stopAll call this at any
    // time.
    if (!m_sound)
        return;
    m_playmusictimer.stop();
    // The timer no longer runs, so the bar would otherwise stay at the last peak it showed.
    m_playmusiccanvas->setFraction(0);
    m_sound.reset();
    m_musicOutput.reset();
    m_playmusic->setEnabled(true);
    m_stopmusic->setEnabled(false);
}

void testEquipment::playMic()
{
    // A running loopback is left alone, and without a microphone the user is not asked for
    // permission.
    if (m_loopback || CaptureRegistry::microphoneNames().isEmpty())
        return;
    DeviceServices& device = DeviceServices::instance();
    if (device.isGranted(Permission::Microphone)) {
        connectMicrophone();
        return;
    }
    // This object is the context of the request and lives while an answer is wanted: stopMic
    // destroys it, and a new request puts another in its place.
    m_microphoneRequest = std::make_unique<QObject>();
    device.requestPermission(
        Permission::Microphone, m_microphoneRequest.get(), [this](bool granted) {
            if (granted)
                connectMicrophone();
        });
}

void testEquipment::connectMicrophone()
{
    std::shared_ptr<AudioSource> microphone = CaptureRegistry::microphone(-1);
    // The loopback is tested again because the answer to a permission request can come some time
    // after playMic made its own test.
    if (m_loopback || !microphone)
        return;
    m_micOutput = m_makeOutput(nullptr);
    m_loopback = std::make_unique<MicrophoneLoopback>(std::move(microphone), *m_micOutput);
    m_playmictimer.start();
}

void testEquipment::stopMic()
{
    // The request is dropped before the early return, since one can be pending while no loopback
    // runs yet.
    m_microphoneRequest.reset();
    if (!m_loopback)
        return;
    m_playmictimer.stop();
    // The loopback refers to the output, so it has to be destroyed first.
    m_loopback.reset();
    m_micOutput.reset();
}

void testEquipment::playCamera()
{
    if (m_camerasarr.rowCount() == 0)
        return;
    // connectCamera refuses to work while a preview exists, so the old one must go before another
    // camera can be shown. This also drops a request still pending.
    stopCamera();
    if (m_cameraComboBox->currentIndex() < 0)
        m_cameraComboBox->setCurrentIndex(0);
    // The row is fixed now and carried into the answer, so permission opens the camera that was
    // selected when it was asked for.
    const int row = m_cameraComboBox->currentIndex();
    DeviceServices& device = DeviceServices::instance();
    if (device.isGranted(Permission::Camera)) {
        connectCamera(row);
        return;
    }
    m_cameraRequest = std::make_unique<QObject>();
    device.requestPermission(Permission::Camera, m_cameraRequest.get(), [this, row](bool granted) {
        if (granted)
            connectCamera(row);
    });
}

void testEquipment::connectCamera(int row)
{
    std::shared_ptr<VideoSource> camera = CaptureRegistry::camera(row);
    if (m_video || !camera)
        return;
    m_video = new CameraVideo(
        std::move(camera), { previewWidth, previewHeight }, previewFps, m_videodisplay);
    m_video->setObjectName(QStringLiteral("video"));
    m_videodisplay->layout()->addWidget(m_video);
    m_video->show();
}

void testEquipment::stopCamera()
{
    m_cameraRequest.reset();
    if (!m_video)
        return;
    // Deleting at once, not later, releases the preview's hold on the camera before playCamera
    // goes on to open the next one.
    delete m_video;
    m_video = nullptr;
}

void testEquipment::stopAll()
{
    // The order is free, as each test has its own objects and stopping one that is not running
    // does no harm.
    stopMusic();
    stopMic();
    stopCamera();
}

void testEquipment::closeEvent(QCloseEvent* event)
{
    // The pending start goes first; if it fired after the tests were stopped, a closed window
    // could begin to play or capture.
    m_pageStart.stop();
    stopAll();
    event->accept();
}
