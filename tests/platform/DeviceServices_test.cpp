#include "platform/DesktopDeviceServices.h"
#include "support/QtPrinters.h"
#include "support/RecordingDeviceServices.h"
#include "support/Wait.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Permission = DeviceServices::Permission;
using Orientation = DeviceServices::Orientation;

// Stands in for the desktop's browser and other URL handlers.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // QDesktopServices calls its handler by name through the meta-object system, so this has to be
    // a slot of a Q_OBJECT class.
    void open(const QUrl& url) { opened << url.toString(); }
};

TEST(DesktopDeviceServices, OpensOnlyWebAddresses)
{
    UrlSink sink;
    // Schemes that must be refused get a handler too, so that one opened by mistake is recorded in
    // the sink instead of starting a program.
    for (const char* scheme : { "http", "https", "weixin", "alipays", "file", "javascript" })
        QDesktopServices::setUrlHandler(scheme, &sink, "open");
    DesktopDeviceServices device;
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        { "https://pay.example/pay.php?id=1&from=ios", true },
        { "HTTP://example.com/", true },
        { "weixin://wap/pay?prepayid=1", false },
        { "alipays://platformapi/startapp", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "not an address", false },
        { "", false },
    };
    QStringList expected;
    for (const Case& c : cases) {
        EXPECT_EQ(device.openUrl(c.address), c.opened) << c.address;
        if (c.opened)
            expected << QUrl(c.address).toString();
    }
    EXPECT_EQ(sink.opened, expected);
    // The sink is about to be destroyed, so the handlers that point to it are taken out.
    for (const char* scheme : { "http", "https", "weixin", "alipays", "file", "javascript" })
        QDesktopServices::unsetUrlHandler(scheme);
}

// Records the keys that reach it.
class KeyLog : public QLineEdit {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The key is noted before QLineEdit handles it, so the log shows what reached the widget,
        // whether or not it was used.
        keys << event->key();
        QLineEdit::keyPressEvent(event);
    }
};

TEST(DesktopDeviceServices, TakesTheBackKeysOfTheMainWindowBeforeAnyWidget)
{
    QWidget window;
    auto* input = new KeyLog;
    (new QVBoxLayout(&window))->addWidget(input);
    window.show();
    KeyLog otherWindow;
    otherWindow.show();

    DesktopDeviceServices device;
    device.takeBackKey(&window);
    QSignalSpy back(&device, &DeviceServices::backKeyPressed);
    QTest::keyClick(input, Qt::Key_Escape);
    QTest::keyClick(input, Qt::Key_Back);
    QTest::keyClick(input, Qt::Key_A);
    QTest::keyClick(&otherWindow, Qt::Key_Escape);
    // Escape and Back in the main window give one signal each and never reach the input, while A
    // passes through. Escape in the other window is left to that window.
    EXPECT_EQ(back.count(), 2);
    EXPECT_EQ(input->keys, QList<int>({ Qt::Key_A }));
    EXPECT_EQ(otherWindow.keys, QList<int>({ Qt::Key_Escape }));
}

TEST(DesktopDeviceServices, AnExitAskedBeforeTheEventLoopRunsEndsItWhenItStarts)
{
    DesktopDeviceServices device;
    // QCoreApplication::exit() does nothing while no event loop runs, so the request has to be
    // kept until exec() starts.
    device.exit();
    // Were the exit lost, the loop would run until this ends it with another code.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    fallback.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(DesktopDeviceServices, RecordsOrientationsWithoutTurningTheWindowAndAnswersLater)
{
    QWidget window;
    window.resize(1280, 720);
    DesktopDeviceServices device;
    device.takeBackKey(&window);
    EXPECT_EQ(device.requestedOrientation(), std::nullopt);
    device.setOrientation(Orientation::Portrait);
    EXPECT_EQ(device.requestedOrientation(), Orientation::Portrait);
    EXPECT_EQ(window.size(), QSize(1280, 720));
    device.setOrientation(Orientation::Landscape);
    EXPECT_EQ(device.requestedOrientation(), Orientation::Landscape);
    EXPECT_EQ(window.size(), QSize(1280, 720));

    EXPECT_TRUE(device.isGranted(Permission::Microphone));
    QList<bool> answers;
    device.requestPermission(
        Permission::Microphone, nullptr, [&](bool granted) { answers << granted; });
    auto* gone = new QObject;
    device.requestPermission(Permission::Camera, gone, [&](bool granted) { answers << granted; });
    delete gone;
    EXPECT_TRUE(answers.isEmpty()); // never in the same step as the request
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers.isEmpty(); }));
    // The answer for the receiver that is gone never comes.
    testsupport::runEventLoop(50);
    EXPECT_EQ(answers, QList<bool>({ true }));
}

TEST(DeviceServices, ATestImplementationReplacesTheDesktopOneWhileItLives)
{
    DeviceServices* desktop = &DeviceServices::instance();
    EXPECT_NE(dynamic_cast<DesktopDeviceServices*>(desktop), nullptr);
    {
        // Constructing the object makes it the instance, and the end of this block gives the
        // desktop one back.
        RecordingDeviceServices recording;
        EXPECT_EQ(&DeviceServices::instance(), &recording);
        DeviceServices::instance().setOrientation(Orientation::Landscape);
        // The desktop implementation refuses this scheme; the recording one just logs the call.
        DeviceServices::instance().openUrl("weixin://wap/pay");
        DeviceServices::instance().setAudioRouting(DeviceServices::AudioMode::Voice, true);
        DeviceServices::instance().exit();
        EXPECT_EQ(recording.calls(),
            QStringList({ "orientation landscape", "openUrl weixin://wap/pay",
                "audio voice speakerphone", "exit" }));
        EXPECT_EQ(recording.orientation(), Orientation::Landscape);
    }
    EXPECT_EQ(&DeviceServices::instance(), desktop);
}

TEST(RecordingDeviceServices, AnswersPermissionRequestsInOrderOrLetsThemFail)
{
    RecordingDeviceServices device;
    QStringList answers;
    // The name is captured by value because the callback runs after this lambda has returned.
    auto ask = [&](Permission permission, const QString& name, QObject* context = nullptr) {
        device.requestPermission(permission, context,
            [&answers, name](bool granted) { answers << name + (granted ? " yes" : " no"); });
    };
    ask(Permission::Microphone, "first");
    ask(Permission::Microphone, "second");
    ask(Permission::Camera, "camera");
    EXPECT_EQ(device.pendingRequests(Permission::Microphone), 2);
    // Answers go to the oldest request for the permission: "first" gets the refusal, and the
    // failure below then uses up "second" without calling it back.
    EXPECT_TRUE(device.answerPermission(Permission::Microphone, false));
    EXPECT_TRUE(device.failPermission(Permission::Microphone));
    EXPECT_TRUE(device.answerPermission(Permission::Camera, true));
    // The single camera request has been answered, so nothing is left to answer.
    EXPECT_FALSE(device.answerPermission(Permission::Camera, true));
    EXPECT_EQ(answers, QStringList({ "first no", "camera yes" }));
    // The granted state follows the answers given: yes for the camera, no for the microphone.
    EXPECT_TRUE(device.isGranted(Permission::Camera));
    EXPECT_FALSE(device.isGranted(Permission::Microphone));

    QSignalSpy back(&device, &DeviceServices::backKeyPressed);
    device.pressBackKey();
    EXPECT_EQ(back.count(), 1);
}

} // namespace

#include "DeviceServices_test.moc"
