#include "components/Publisher/Publisher.h"
#include "components/Setup/CameraVideo.h"
#include "components/Setup/LevelBar.h"
#include "components/Setup/testEquipment.h"
#include "media/CaptureRegistry.h"
#include "media/MicrophoneLoopback.h"
#include "model/App.h"
#include "model/Model.h"
#include "skins/SkinStyle.h"
#include "skins/SkinTable.h"

#include "support/QtPrinters.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingSoundOutput.h"
#include "support/RtmpScriptedServer.h"
#include "support/SkinRender.h"
#include "support/Wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAudioDevice>
#include <QButtonGroup>
#include <QCameraDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Permission = DeviceServices::Permission;

// Builds the command object that communication() and setMessage() take.
QJsonObject action(const char* name)
{
    return { { "action", QString::fromLatin1(name) } };
}

// The pop-up with the synthetic devices (as many cameras as asked for), granted
// permissions and recording sound outputs.
class TestEquipmentTest : public ::testing::Test {
protected:
    // Always makes the registry use synthetic devices even on a machine with real ones. Two
    // cameras are needed to tell a chosen second camera from a fallback to the first. With both
    // permissions granted, a test starts without a request; the permission test takes them back
    // itself.
    void SetUp() override
    {
        Model::resetForTests();
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
        CaptureRegistry::setSyntheticCameras(2);
        device.setGranted(Permission::Camera, true);
        device.setGranted(Permission::Microphone, true);
    }
    // The pop-ups go first, while the devices they use are still set up and while the fixture
    // their output factory refers to still exists. One that has closed and deleted itself has left
    // a null pointer here, which delete accepts. After that the registry goes back to one camera
    // and to synthetic devices only where there are no real ones.
    void TearDown() override
    {
        for (const QPointer<testEquipment>& popup : popups)
            delete popup.data();
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
        CaptureRegistry::setSyntheticCameras(1);
        Model::resetForTests();
    }

    testEquipment* open()
    {
        // The pop-up calls this factory when it needs a sound output. Ownership goes to the
        // pop-up's side with the returned pointer; the fixture keeps only a guarded pointer, which
        // turns null when the output is destroyed.
        auto* popup = new testEquipment([this](QObject* parent) {
            auto output = std::make_unique<RecordingSoundOutput>(parent);
            outputs.append(output.get());
            return output;
        });
        // The pop-up must be shown and sized before bar and container widths mean anything.
        popup->show();
        popup->resize(1280, 720);
        popups.append(popup);
        return popup;
    }

    // A meter shows its level as the width of the bar widget, so 0 means no level.
    static int barWidth(testEquipment* popup, const char* name)
    {
        return popup->findChild<QWidget*>(name)->width();
    }
    // The parent of the bar is the meter's full scale.
    static int containerWidth(testEquipment* popup, const char* name)
    {
        return popup->findChild<QWidget*>(name)->parentWidget()->width();
    }
    static QComboBox* cameras(testEquipment* popup)
    {
        return popup->findChild<QComboBox*>("CameraComboBox");
    }
    static QString storedCookie(const QString& key)
    {
        QSettings store(
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/cookies.ini",
            QSettings::IniFormat);
        const QVariant value = store.value(key);
        return value.isValid() ? value.toString() : QString("<none>");
    }

    RecordingDeviceServices device;
    // In order of creation, so last() is the output opened most recently.
    QList<QPointer<RecordingSoundOutput>> outputs;
    QList<QPointer<testEquipment>> popups;
};
} // namespace

TEST_F(TestEquipmentTest, CameraRowsAndTheChosenCamera)
{
    testEquipment* popup = open();
    // The labels count from 1, while the rows and the stored index count from 0.
    EXPECT_EQ(popup->camerasarr().stringList(), QStringList({ "摄像头1", "摄像头2" }));
    EXPECT_EQ(popup->microphonesarr().stringList(), QStringList({ "Synthetic microphone" }));
    EXPECT_EQ(cameras(popup)->count(), 2);

    // Choosing a row stores its index as text and starts the preview at once, without the delay of
    // a page change.
    popup->chooseCamera(1);
    EXPECT_EQ(App::cameraindex.get(), "1");
    EXPECT_EQ(storedCookie("cameraindex"), "1");
    ASSERT_TRUE(popup->video());
    EXPECT_EQ(popup->video()->camera(), CaptureRegistry::camera(1).get());
    EXPECT_EQ(CaptureRegistry::camera(1)->size(), QSize(800, 600));
    EXPECT_EQ(CaptureRegistry::camera(1)->fps(), 24);
    // The preview exists right away, but its first picture comes later through the event loop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !popup->video()->picture().isNull(); }));

    popup->chooseCamera(0);
    EXPECT_EQ(App::cameraindex.get(), "0");
    EXPECT_EQ(popup->video()->camera(), CaptureRegistry::camera(0).get());
    // The old preview is already gone when chooseCamera returns; it does not linger until the
    // event loop runs.
    EXPECT_EQ(popup->findChildren<CameraVideo*>().size(), 1);
}

TEST_F(TestEquipmentTest, OpeningTheCameraPageSelectsTheStoredRow)
{
    // With two cameras only "0" and "1" are valid rows. Text that is no number, an index past the
    // end and a negative one fall back to row 0.
    const struct {
        const char* stored;
        int row;
    } cases[] = { { "1", 1 }, { "0", 0 }, { "abc", 0 }, { "7", 0 }, { "-3", 0 } };
    for (const auto& c : cases) {
        App::setcookie("cameraindex", c.stored);
        testEquipment* popup = open();
        QElapsedTimer clock;
        // Started before the page change, so the time measured covers the whole delay.
        clock.start();
        popup->selectPage(testEquipment::CameraPage);
        EXPECT_FALSE(popup->video()) << c.stored;
        ASSERT_TRUE(testsupport::waitUntil([&] { return popup->video(); })) << c.stored;
        EXPECT_GE(clock.elapsed(), testEquipment::testStartDelayMs) << c.stored;
        EXPECT_EQ(cameras(popup)->currentIndex(), c.row) << c.stored;
        EXPECT_EQ(popup->video()->camera(), CaptureRegistry::camera(c.row).get()) << c.stored;
        // The next case opens its own pop-up, and this one must not keep its camera in use
        // meanwhile.
        popup->close();
    }
}

TEST_F(TestEquipmentTest, PageChangesStopAtOnceAndStartLater)
{
    testEquipment* popup = open();
    EXPECT_EQ(popup->page(), testEquipment::SpeakerPage);
    EXPECT_FALSE(popup->isPlayingSound()); // nothing starts by itself
    // The camera is started by hand on the speaker page, to show that a page change stops every
    // running test and not just that of the page being left.
    popup->communication(action("playmusic"));
    popup->communication(action("playcamera"));
    // Wait for a visible level first, or the width of 0 checked after the page change would prove
    // nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return barWidth(popup, "playmusiccanvas") > 0; }));

    // Speaker to microphone: the sound and the preview stop at once, the loopback
    // starts a second later.
    QElapsedTimer clock;
    clock.start();
    // The second button of the bar belongs to the microphone page. Clicking it covers the path
    // from the button to the page change.
    popup->findChild<QWidget*>("buttonbar")->findChildren<QAbstractButton*>()[1]->click();
    EXPECT_EQ(popup->page(), testEquipment::MicrophonePage);
    EXPECT_FALSE(popup->isPlayingSound());
    EXPECT_EQ(barWidth(popup, "playmusiccanvas"), 0);
    EXPECT_FALSE(popup->video());
    EXPECT_FALSE(popup->isTestingMicrophone());
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isTestingMicrophone(); }));
    EXPECT_GE(clock.elapsed(), testEquipment::testStartDelayMs);

    // The pages shown follow the choice.
    const QList<QWidget*> pages = popup->findChild<QWidget*>("viewstack1")
                                      ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[2]->isVisible());

    // Choosing the page already chosen does nothing: the stopped loopback stays off.
    popup->communication(action("stopmic"));
    popup->selectPage(testEquipment::MicrophonePage);
    // Longer than the start delay, so a start wrongly scheduled by the repeated choice would show.
    testsupport::runEventLoop(testEquipment::testStartDelayMs + 200);
    EXPECT_FALSE(popup->isTestingMicrophone());

    // Microphone to camera, after the sound was started by hand there too.
    popup->communication(action("playmic"));
    popup->communication(action("playmusic"));
    clock.restart();
    popup->selectPage(testEquipment::CameraPage);
    EXPECT_FALSE(popup->isTestingMicrophone());
    EXPECT_FALSE(popup->isPlayingSound());
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup->video(); }));
    EXPECT_GE(clock.elapsed(), testEquipment::testStartDelayMs);

    // Camera to speaker: the preview stops at once, the sound starts 100 ms later.
    popup->communication(action("playmic"));
    clock.restart();
    popup->selectPage(testEquipment::SpeakerPage);
    EXPECT_FALSE(popup->video());
    EXPECT_FALSE(popup->isTestingMicrophone());
    EXPECT_FALSE(popup->isPlayingSound());
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isPlayingSound(); }));
    EXPECT_GE(clock.elapsed(), testEquipment::speakerStartDelayMs);
    // While the sound plays, its play button is disabled and its stop button enabled.
    EXPECT_FALSE(popup->findChild<QAbstractButton*>("playmusic")->isEnabled());
    EXPECT_TRUE(popup->findChild<QAbstractButton*>("stopmusic")->isEnabled());

    // A quick run over the pages starts only the last page's test.
    popup->selectPage(testEquipment::MicrophonePage);
    popup->selectPage(testEquipment::CameraPage);
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup->video(); }));
    // The microphone page was chosen first, so its start would have come due before the camera's.
    // With the preview up and 100 ms more gone by, a leftover start would have shown.
    testsupport::runEventLoop(100);
    EXPECT_FALSE(popup->isTestingMicrophone());
}

TEST_F(TestEquipmentTest, MeterBarWidths)
{
    testEquipment* popup = open();
    // The meters are redrawn on these timers, so the test can compare the bar with the level tick
    // by tick.
    auto* musicTimer = popup->findChild<QTimer*>("playmusictimer");
    auto* micTimer = popup->findChild<QTimer*>("playmictimer");
    ASSERT_TRUE(musicTimer && micTimer);

    // Speaker: the left-channel peak of what plays now times the container's width.
    popup->communication(action("playmusic"));
    ASSERT_EQ(outputs.size(), 1);
    // A guarded pointer, so that the release of the output can be seen after the stop.
    QPointer<RecordingSoundOutput> speaker = outputs.last();
    int ticks = 0;
    int nonZero = 0;
    // Qt calls slots in the order they were connected. This one is connected after the pop-up's
    // own, so the bar already has its width for this tick.
    QObject::connect(musicTimer, &QTimer::timeout, popup, [&] {
        ++ticks;
        // The cast drops the fraction: a peak of 0.5 on a container 301 wide gives 150.
        const int expected = int(speaker->peak() * containerWidth(popup, "playmusiccanvas"));
        EXPECT_EQ(barWidth(popup, "playmusiccanvas"), expected);
        // Counts the ticks with a visible bar. Without it the comparison could pass on silence
        // alone, 0 against 0.
        nonZero += expected > 0;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return nonZero >= 3; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return speaker->recordedMs() > 100; }));
    EXPECT_GT(speaker->loudest(), 0.3); // the test sound reached the speaker
    popup->communication(action("stopmusic"));
    EXPECT_EQ(barWidth(popup, "playmusiccanvas"), 0);
    EXPECT_FALSE(musicTimer->isActive());
    EXPECT_FALSE(speaker); // the output is released with the sound

    // Microphone: the activity level / 100 times the container's width; stopping keeps
    // the last width.
    popup->selectPage(testEquipment::MicrophonePage);
    ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isTestingMicrophone(); }));
    int heard = 0;
    // Checked after the pop-up's own slot again, but on a scale of 0 to 100: a level of 25 on a
    // container 400 wide gives 100.
    QObject::connect(micTimer, &QTimer::timeout, popup, [&] {
        const int expected = int(
            popup->loopback()->activityLevel() / 100.0 * containerWidth(popup, "playmiccanvas"));
        EXPECT_EQ(barWidth(popup, "playmiccanvas"), expected);
        heard += expected > 0;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return heard >= 3; }));
    // The loopback opened its own output, which is now the newest. The pointer is used only while
    // the loopback runs.
    RecordingSoundOutput* loop = outputs.last();
    ASSERT_TRUE(testsupport::waitUntil([&] { return loop->loudest() > 0.2; }))
        << "the loopback is heard";
    const int last = barWidth(popup, "playmiccanvas");
    popup->communication(action("stopmic"));
    EXPECT_FALSE(micTimer->isActive());
    // Time for a late tick that would change the bar after the stop.
    testsupport::runEventLoop(250);
    EXPECT_EQ(barWidth(popup, "playmiccanvas"), last);
}

TEST_F(TestEquipmentTest, ClosingEndsAllThreeAndDeletesThePopup)
{
    QPointer<testEquipment> popup = open();
    popup->communication(action("playmusic"));
    popup->communication(action("playmic"));
    popup->communication(action("playcamera"));
    ASSERT_TRUE(popup->isPlayingSound() && popup->isTestingMicrophone() && popup->video());
    // Guarded pointers again: they turn null when the last user lets go of the device. The smart
    // pointers returned here are temporaries, so the test does not keep the devices alive itself.
    QPointer<const VideoSource> camera = popup->video()->camera();
    QPointer<AudioSource> microphone = CaptureRegistry::microphone(-1).get();
    // The test sound opened the first output, the loopback the second.
    ASSERT_EQ(outputs.size(), 2);

    popup->findChild<QAbstractButton*>("close")->click();
    // Closing hides the pop-up at once, while the deletion waits for the event loop.
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !popup; }));
    EXPECT_FALSE(outputs[0]);
    EXPECT_FALSE(outputs[1]);
    EXPECT_FALSE(camera) << "the camera is released";
    EXPECT_FALSE(microphone) << "the microphone is released";

    // setMessage ends all three as well and leaves the pop-up open.
    testEquipment* second = open();
    second->communication(action("playmusic"));
    second->communication(action("playmic"));
    second->communication(action("playcamera"));
    // The name of the action does not matter here; any message ends the tests.
    second->setMessage(action("anything"));
    EXPECT_FALSE(second->isPlayingSound() || second->isTestingMicrophone() || second->video());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(TestEquipmentTest, CheckBoxStoresItsFlag)
{
    // A fresh store: the device test reads the key with the empty default, and so
    // stores the empty text.
    testEquipment* popup = open();
    auto* box = popup->findChild<QCheckBox*>("notshowtestequipment");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(storedCookie("notshowtestequipment"), "");
    box->click();
    EXPECT_EQ(storedCookie("notshowtestequipment"), "true");
    box->click();
    EXPECT_EQ(storedCookie("notshowtestequipment"), "false");

    // A new pop-up reads the flag when it is built. Empty text leaves the box clear, "true" ticks
    // it.
    App::setcookie("notshowtestequipment", "true");
    EXPECT_TRUE(open()->findChild<QCheckBox*>("notshowtestequipment")->isChecked());

    // The shell read it first with its default "false": the box stays clear.
    Model::resetForTests();
    App::getcookie("notshowtestequipment", "false");
    EXPECT_FALSE(open()->findChild<QCheckBox*>("notshowtestequipment")->isChecked());
    EXPECT_EQ(storedCookie("notshowtestequipment"), "false");
}

namespace {

// The columns of a widget that its own drawing (not its background) marks.
QList<bool> inkedColumns(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    QList<bool> inked(image.width(), false);
    for (int x = 0; x < image.width(); ++x) {
        // One marked pixel settles a column, so the inner loop ends there.
        for (int y = 0; y < image.height() && !inked[x]; ++y)
            inked[x] = qAlpha(image.pixel(x, y)) > 0;
    }
    return inked;
}

// Looks at the columns from from up to, but not including, to. The range is cut to the widget, so
// one that lies outside or is empty gives false.
bool anyInked(const QList<bool>& columns, int from, int to)
{
    for (int x = std::max(from, 0); x < std::min(to, int(columns.size())); ++x) {
        if (columns[x])
            return true;
    }
    return false;
}

} // namespace

TEST_F(TestEquipmentTest, CheckBoxPlacesItsLabelBesideTheBox)
{
    // Set before the pop-up opens, since the skin decides where box and label are drawn. The
    // application takes ownership of the style.
    QApplication::setStyle(new SkinStyle);
    testEquipment* popup = open();
    auto* box = popup->findChild<QCheckBox*>("notshowtestequipment");
    ASSERT_TRUE(box);
    EXPECT_EQ(SkinStyle::skinOf(box)->name, "CheckBoxSkin");
    // The width of the box in pixels. With the gap of 5, columns 0 to 12 belong to the box, 13 to
    // 17 stay empty and the label starts at 18.
    const int side = 13;
    const int text = box->fontMetrics().horizontalAdvance(box->text());
    const int width = box->width();

    // No placement and no gap: the label starts 5 beyond the box, on its right.
    QList<bool> inked = inkedColumns(*box);
    EXPECT_TRUE(anyInked(inked, 0, side));
    EXPECT_FALSE(anyInked(inked, side, side + 5));
    EXPECT_TRUE(anyInked(inked, side + 5, side + 5 + text));
    // Two columns of slack for a last letter that reaches past its advance width.
    EXPECT_FALSE(anyInked(inked, side + 5 + text + 2, width));

    // Written in capitals, left counts; the gap follows the style.
    box->setProperty("labelPlacement", "LEFT");
    box->setProperty("gap", 9);
    inked = inkedColumns(*box);
    // The box now sits at the right end. With the gap of 9, the columns from width - 22 to width -
    // 14 must be empty and the label lies left of them.
    EXPECT_TRUE(anyInked(inked, width - side, width));
    EXPECT_FALSE(anyInked(inked, width - side - 9, width - side));
    EXPECT_TRUE(anyInked(inked, 0, text));

    // The label is part of the control: a click on it ticks the box.
    box->setProperty("labelPlacement", {});
    box->setProperty("gap", {});
    // The middle of the label, well clear of the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(side + 5 + text / 2, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(storedCookie("notshowtestequipment"), "true");
}

TEST_F(TestEquipmentTest, PageBarSegmentsShareTheBar)
{
    QApplication::setStyle(new SkinStyle);
    testEquipment* popup = open();
    auto* bar = popup->findChild<QWidget*>("buttonbar");
    const QList<QAbstractButton*> segments
        = bar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(segments.size(), 3);
    // The skin follows the position in the bar, so the first and last segments differ from those
    // between.
    const char* skins[] = { "TopButtonBarFirstButtonSkin", "TopButtonBarMiddleButtonSkin",
        "TopButtonBarLastButtonSkin" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SkinStyle::skinOf(segments[i])->name, skins[i]) << i;

    // The layout gives the bar its full width only once events have run.
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->width() == popup->width(); }));
    // The first and the last take half of the bar each, sharing what the middle leaves.
    EXPECT_NEAR(segments[0]->width(), segments[2]->width(), 1);
    EXPECT_EQ(segments[0]->width() + segments[1]->width() + segments[2]->width(), bar->width());
    EXPECT_EQ(segments[1]->width(), segments[1]->sizeHint().width());
    EXPECT_GE(segments[1]->width(), 21);
    for (QAbstractButton* segment : segments) {
        EXPECT_GE(segment->height(), 30);
        EXPECT_EQ(segment->height(), bar->height());
    }

    // The chosen page's segment is the selected one, its label in the selected blue.
    const auto selectedLabel = [](QAbstractButton* segment) {
        const QImage image = segment->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += SkinRender::near(image.pixel(x, y), qRgb(0x24, 0x7B, 0xC5), 8);
        }
        return count;
    };
    EXPECT_GT(selectedLabel(segments[0]), 5);
    EXPECT_EQ(selectedLabel(segments[2]), 0);
    // Grabbing paints the segment anew, so the change can be checked without waiting.
    popup->selectPage(testEquipment::CameraPage);
    EXPECT_EQ(selectedLabel(segments[0]), 0);
    EXPECT_GT(selectedLabel(segments[2]), 5);
}

TEST_F(TestEquipmentTest, PermissionsDecideWhetherATestStarts)
{
    const struct {
        Permission permission;
        const char* play;
        const char* stop;
    } tests[] = { { Permission::Microphone, "playmic", "stopmic" },
        { Permission::Camera, "playcamera", "stopcamera" } };
    for (const auto& t : tests) {
        const QString name = RecordingDeviceServices::name(t.permission);
        device.setGranted(t.permission, false);
        testEquipment* popup = open();
        // The same question for either device, so one sequence of steps covers both.
        auto running = [&] {
            return t.permission == Permission::Camera ? popup->video() != nullptr
                                                      : popup->isTestingMicrophone();
        };
        // Refused: the test stays off.
        popup->communication(action(t.play));
        // The request is still open, and the test must not start before the answer.
        EXPECT_FALSE(running()) << name.toStdString();
        ASSERT_EQ(device.pendingRequests(t.permission), 1) << name.toStdString();
        ASSERT_TRUE(device.answerPermission(t.permission, false));
        EXPECT_FALSE(running()) << name.toStdString();
        // Granted on asking: it starts with the answer.
        popup->communication(action(t.play));
        ASSERT_TRUE(device.answerPermission(t.permission, true));
        EXPECT_TRUE(running()) << name.toStdString();
        popup->communication(action(t.stop));
        // An answer that comes after the test was stopped starts nothing.
        device.setGranted(t.permission, false);
        popup->communication(action(t.play));
        popup->communication(action(t.stop));
        // Stopping does not withdraw the request, so it can still be answered; the late grant must
        // not bring the test back.
        ASSERT_TRUE(device.answerPermission(t.permission, true));
        EXPECT_FALSE(running()) << name.toStdString();
        // Granted already: it starts at once, without asking.
        device.setGranted(t.permission, true);
        popup->communication(action(t.play));
        EXPECT_TRUE(running()) << name.toStdString();
        // Nothing pending shows that the start came from the existing permission and not from a
        // new request.
        EXPECT_EQ(device.pendingRequests(t.permission), 0) << name.toStdString();
        popup->close();
    }
}

TEST_F(TestEquipmentTest, PlayCameraTwiceLeavesOnePreviewOfTheSelectedCamera)
{
    testEquipment* popup = open();
    cameras(popup)->setCurrentIndex(1);
    popup->communication(action("playcamera"));
    // The second command must replace the preview or leave it alone, but not add another.
    popup->communication(action("playcamera"));
    EXPECT_EQ(popup->findChildren<CameraVideo*>().size(), 1);
    EXPECT_EQ(popup->video()->camera(), CaptureRegistry::camera(1).get());
    popup->communication(action("stopcamera"));
    EXPECT_TRUE(popup->findChildren<CameraVideo*>().isEmpty());
    popup->communication(action("stopcamera")); // only while a preview is shown
    popup->communication(action("nothing"));
}

TEST_F(TestEquipmentTest, TwoPopupsShareTheDevices)
{
    testEquipment* first = open();
    testEquipment* second = open();
    for (testEquipment* popup : { first, second }) {
        popup->communication(action("playcamera"));
        popup->communication(action("playmic"));
    }
    // Both previews point to one source object, so the camera is opened once and shared.
    EXPECT_EQ(first->video()->camera(), second->video()->camera());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !first->video()->picture().isNull() && !second->video()->picture().isNull()
            && barWidth(first, "playmiccanvas") > 0 && barWidth(second, "playmiccanvas") > 0;
    }));
    // The first one closed, the second still runs on the same devices.
    first->close();
    const QImage before = second->video()->picture();
    // A picture that differs from the one before shows that new frames still arrive; the last one
    // alone would stay visible even with the camera stopped.
    ASSERT_TRUE(testsupport::waitUntil([&] { return second->video()->picture() != before; }));
    EXPECT_TRUE(second->isTestingMicrophone());
}

TEST_F(TestEquipmentTest, WithoutDevicesThePopupShowsWhatExists)
{
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Never);
    // With synthetic devices off the registry is left with the machine's own, so the test makes
    // sense only without a camera.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    testEquipment* popup = open();
    EXPECT_EQ(popup->camerasarr().rowCount(), 0);
    // Both ways to start the preview are tried, the command at once and the page change after its
    // delay.
    popup->communication(action("playcamera"));
    popup->selectPage(testEquipment::CameraPage);
    testsupport::runEventLoop(testEquipment::testStartDelayMs + 200);
    EXPECT_FALSE(popup->video());
    // Without a camera the user is not even asked for permission.
    EXPECT_EQ(device.pendingRequests(Permission::Camera), 0);
    // The machine may have a microphone although it has no camera, so this part has its own
    // condition.
    if (QMediaDevices::audioInputs().isEmpty()) {
        popup->communication(action("playmic"));
        EXPECT_FALSE(popup->isTestingMicrophone());
    }
}

TEST_F(TestEquipmentTest, ACameraThatDisappearsLeavesThePreviewOff)
{
    testEquipment* popup = open();
    popup->chooseCamera(1);
    ASSERT_TRUE(popup->video());
    // Removed while its preview is running, so the next choice names a row that no longer exists.
    CaptureRegistry::setSyntheticCameras(1); // the second camera is gone
    popup->chooseCamera(1);
    // The running preview ends, and the first camera does not step in for the missing one.
    EXPECT_FALSE(popup->video());
    popup->communication(action("playcamera"));
    EXPECT_FALSE(popup->video());
}

// The machine's own speaker and microphone: the private PulseAudio of the test script.
TEST_F(TestEquipmentTest, RealSpeakerAndMicrophone)
{
    // Overrides the fixture's setting, so that real devices are used where there are any.
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
    if (QMediaDevices::audioOutputs().isEmpty() || QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "no sound server";
    // Built without a factory, so the pop-up opens its normal sound output. It is added to the
    // list by hand because open() is bypassed.
    auto* popup = new testEquipment;
    popups.append(popup);
    popup->show();
    popup->communication(action("playmusic"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return barWidth(popup, "playmusiccanvas") > 0; }));
    popup->selectPage(testEquipment::MicrophonePage);
    EXPECT_EQ(barWidth(popup, "playmusiccanvas"), 0);
    // A longer limit, since the start delay comes before the first sound from a real microphone.
    ASSERT_TRUE(testsupport::waitUntil([&] { return barWidth(popup, "playmiccanvas") > 0; }, 8000));
    popup->close();
}

// Pictures of the three pages at 1280x720; written to VANTORIX_SCREENSHOTS when set.
// Each page shows its own controls, painted (something other than the pages' background
// where each lies in the window's picture), and none of the other pages'.
TEST_F(TestEquipmentTest, PagesRender)
{
    testEquipment* popup = open();
    const QString folder = qEnvironmentVariable("VANTORIX_SCREENSHOTS");
    const char* names[] = { "speaker", "microphone", "camera" };
    const QList<QStringList> controls {
        { "playmusic", "stopmusic", "playmusiccanvas" },
        { "MicrophoneComboBox", "playmic", "stopmic", "playmiccanvas" },
        { "CameraComboBox", "playcamera", "stopcamera", "video" },
    };
    const auto painted = [](const QImage& picture, QRect area, QRgb background) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (picture.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    for (int page = 0; page < 3; ++page) {
        popup->selectPage(page);
        if (page == testEquipment::SpeakerPage)
            popup->communication(action("playmusic"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            switch (page) {
            case 0:
                return barWidth(popup, "playmusiccanvas") > 0;
            case 1:
                return barWidth(popup, "playmiccanvas") > 0;
            default:
                return popup->video() && !popup->video()->picture().isNull();
            }
        })) << names[page];
        testsupport::runEventLoop(50);
        const QImage picture = popup->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(1280, 720));
        const QRgb background
            = picture.pixel(popup->findChild<QWidget*>("viewstack1")->mapTo(popup, QPoint(1, 1)));
        for (int shown = 0; shown < 3; ++shown) {
            for (const QString& name : controls[shown]) {
                // The camera's picture exists only while its page previews.
                const auto* control = popup->findChild<QWidget*>(name);
                if (shown != page) {
                    EXPECT_FALSE(control && control->isVisibleTo(popup))
                        << names[page] << " " << qPrintable(name);
                    continue;
                }
                ASSERT_TRUE(control && control->isVisibleTo(popup))
                    << names[page] << " " << qPrintable(name);
                // A level bar is as wide as the level: its trough is what is always there.
                const QWidget* drawn = name.endsWith("canvas") ? control->parentWidget() : control;
                const QRect area
                    = QRect(drawn->mapTo(popup, QPoint(0, 0)), drawn->size()) & picture.rect();
                ASSERT_FALSE(area.isEmpty()) << names[page] << " " << qPrintable(name);
                EXPECT_TRUE(painted(picture, area, background))
                    << names[page] << " " << qPrintable(name);
            }
        }
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QString("device-test-%1.png").arg(names[page])));
    }
}

// The preview borrows the camera a running publisher captures from: closing the test gives
// the publisher its own mode back.
TEST_F(TestEquipmentTest, ThePreviewGivesASharedCameraItsModeBack)
{
    RtmpScriptedServer server;
    App::rtmp = server.address();
    Publisher publisher(App::rtmp.get(), "u42",
        { { "video", true }, { "publish", true }, { "device_index", "0" }, { "size", "320x240" },
            { "fps", 10 } },
        { { "audio", false } });
    publisher.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return publisher.isCameraCapturing(); }));
    const std::shared_ptr<VideoSource> camera = CaptureRegistry::camera(0);
    ASSERT_EQ(camera->size(), QSize(320, 240));

    testEquipment* popup = open();
    popup->communication(action("playcamera"));
    ASSERT_EQ(popup->video()->camera(), camera.get());
    EXPECT_EQ(camera->size(), QSize(800, 600));
    EXPECT_EQ(camera->fps(), 24);
    popup->findChild<QAbstractButton*>("close")->click();
    EXPECT_EQ(camera->size(), QSize(320, 240));
    EXPECT_EQ(camera->fps(), 10);
    EXPECT_TRUE(publisher.isCameraCapturing());
}
