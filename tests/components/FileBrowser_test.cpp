#include "components/File/FileBrowser.h"

#include "components/File/AudioPlayer.h"
#include "components/File/VideoPicture.h"
#include "components/File/VideoPlayer.h"
#include "components/HSlider/HSlider.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "skins/File/FilePictures.h"
#include "support/FakePlaybackStream.h"
#include "support/FakeSharedAudioSound.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QTest>
#include <QWheelEvent>

#include <utility>

#include <gtest/gtest.h>

namespace {
// Nothing answers on port 1: the players start and stay empty.
const QString nowhere = QStringLiteral("http://127.0.0.1:1/files/");

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        browser.show(); // a hidden browser starts no player
    }
    void TearDown() override { Model::resetForTests(); }

    // initplayer takes no argument and finds the file through App::fileurl, so the URL has to be
    // set first.
    void open(const QString& name)
    {
        App::fileurl = nowhere + name;
        browser.initplayer();
    }

    FileBrowser browser;
};
} // namespace

TEST_F(FileBrowserTest, ChoosesThePlayerByTheExtension)
{
    // Upper case makes no difference to clip.MP4, and a name with nothing after its dot gets the
    // video player. The last two rows differ in one character and get different players.
    const struct {
        const char* name;
        bool video;
    } cases[] = {
        { "clip.MP4", true },
        { "clip.flv", true },
        { "song.mp3", false },
        { "ends-with.", true },
        { "b.4", true },
        { "b.3", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer turns null when its object is deleted, so the checks below prove that the old
        // player is gone when open returns, not just queued for deletion.
        QPointer<VideoPlayer> previousVideo = browser.vp();
        QPointer<AudioPlayer> previousAudio = browser.ap();
        open(QString::fromLatin1(c.name));
        EXPECT_EQ(bool(browser.vp()), c.video);
        EXPECT_EQ(bool(browser.ap()), !c.video);
        EXPECT_FALSE(previousVideo);
        EXPECT_FALSE(previousAudio);
        QWidget* player = c.video ? static_cast<QWidget*>(browser.vp()) : browser.ap();
        EXPECT_EQ(browser.layout()->itemAt(0)->widget(), player);
        EXPECT_EQ(c.video ? browser.vp()->fileurl() : browser.ap()->fileurl(),
            nowhere + QString::fromLatin1(c.name));
    }
    browser.resetplayer();
    EXPECT_FALSE(browser.vp());
    EXPECT_FALSE(browser.ap());
}

TEST_F(FileBrowserTest, StartsNothingWhileItsPaneIsHiddenOrAfterAReset)
{
    QWidget window;
    auto* pane = new QWidget(&window);
    auto* inPane = new FileBrowser(pane);
    window.show();
    pane->hide();
    App::fileurl = nowhere + "clip.mp4";
    inPane->initplayer();
    EXPECT_FALSE(inPane->vp());
    pane->show();
    inPane->initplayer();
    EXPECT_TRUE(inPane->vp());

    // A delayed start that a reset overtook starts nothing.
    inPane->resetplayer();
    inPane->initplayerAfter(10);
    inPane->resetplayer();
    testsupport::runEventLoop(200);
    EXPECT_FALSE(inPane->vp());
    EXPECT_FALSE(inPane->ap());
}

TEST_F(FileBrowserTest, OnlyRolesAboveTwoGetTheControls)
{
    for (const auto& [role, shown] : { std::pair { "2", false }, { "3", true } }) {
        SCOPED_TRACE(role);
        User::role = QString::fromLatin1(role);
        open("clip.mp4");
        // The browser is never shown, so isVisible would be false for everything; isVisibleTo asks
        // whether the group would appear along with its player.
        EXPECT_EQ(browser.vp()->controlGroup()->isVisibleTo(browser.vp()), shown);
        open("song.mp3");
        EXPECT_EQ(browser.ap()->controlGroup()->isVisibleTo(browser.ap()), shown);
        // The sound's picture is for everyone.
        EXPECT_TRUE(browser.ap()->picture()->isVisibleTo(browser.ap()));
        EXPECT_EQ(browser.ap()->picture()->pixmap().size(),
            FilePictures::baseSize(FilePictures::Picture::PlayMusic));
    }
}

TEST_F(FileBrowserTest, PassesTheRoomsCommandsToThePlayer)
{
    User::role = "2"; // no controls: the room steers
    browser.setMessage({ { "action", "filebrowserpause" } }); // no player: dropped
    open("clip.mp4");
    // False here also shows that the pause sent before the player existed was not kept for it.
    // canplay is true while paused and false while playing.
    EXPECT_FALSE(browser.vp()->canplay());
    browser.setMessage({ { "action", "filebrowserpause" } });
    EXPECT_TRUE(browser.vp()->canplay());
    browser.setMessage({ { "action", "other" } });
    EXPECT_TRUE(browser.vp()->canplay());
    browser.setMessage({ { "action", "filebrowserplay" } });
    EXPECT_FALSE(browser.vp()->canplay());

    open("song.mp3");
    // Status 2 goes with playing and 1 with paused; the button names what a click would do next.
    EXPECT_EQ(browser.ap()->control().playStatus(), 2);
    EXPECT_EQ(browser.ap()->playButton()->text(), "暂停");
    browser.setMessage({ { "action", "filebrowserpause" } });
    EXPECT_EQ(browser.ap()->control().playStatus(), 1);
    EXPECT_EQ(browser.ap()->playButton()->text(), "播放");
}

// Stopping a player's media may run the event loop (an audio device closes so), and
// the shell's deferred call that makes the next player with it: the player stopping is
// not stopped twice nor used once gone, and only the last player made stays.
TEST_F(FileBrowserTest, APlayerMadeWhileTheLastOneStopsGoesToo)
{
    open(QStringLiteral("first.mp4"));
    ASSERT_TRUE(browser.vp());
    bool reentered = false;
    QObject::connect(browser.vp()->control().video(), &QObject::destroyed, &browser, [&] {
        if (!std::exchange(reentered, true))
            browser.initplayer();
    });
    open(QStringLiteral("second.mp3"));
    EXPECT_TRUE(reentered);
    EXPECT_FALSE(browser.vp());
    ASSERT_TRUE(browser.ap());
    EXPECT_EQ(browser.findChildren<AudioPlayer*>().size(), 1);
    EXPECT_TRUE(browser.findChildren<VideoPlayer*>().isEmpty());
}

namespace {
// A fresh model with the local user's role.
struct FreshModel {
    explicit FreshModel(const char* role)
    {
        Model::resetForTests();
        User::role = QString::fromLatin1(role);
    }
};

// A player of the role on a stream or sound the test drives.
template <class Player, class Fake> struct Driven : FreshModel {
    Driven(const char* address, const char* role)
        : FreshModel(role)
        , player(
              QString::fromLatin1(address),
              [this] {
                  auto made = std::make_unique<Fake>();
                  fake = made.get();
                  return made;
              },
              nullptr)
    {
    }
    QPointer<Fake> fake;
    Player player;
};

struct DrivenVideoPlayer : Driven<VideoPlayer, FakePlaybackStream> {
    DrivenVideoPlayer()
        : Driven("http://127.0.0.1/clip.mp4", "4")
    {
    }
};

// With the controls.
struct DrivenAudioPlayer : Driven<AudioPlayer, FakeSharedAudioSound> {
    DrivenAudioPlayer()
        : Driven("http://127.0.0.1/song.mp3", "3")
    {
    }
};
} // namespace

TEST(VideoPlayer, ControlsActOnTheVideoAndShowCanplay)
{
    DrivenVideoPlayer driven;
    VideoPlayer& player = driven.player;
    QPointer<FakePlaybackStream>& ns = driven.fake;
    ASSERT_TRUE(ns);
    ns->deliverMetadata(60.4);
    EXPECT_EQ(player.progress()->maximum(), 61);
    EXPECT_FALSE(player.btnPlay()->isEnabled());
    player.btnPause()->click();
    EXPECT_TRUE(player.canplay());
    EXPECT_TRUE(player.btnPlay()->isEnabled());
    EXPECT_FALSE(player.btnPause()->isEnabled());
    player.btnRewind()->click();
    EXPECT_TRUE(player.canplay());
    EXPECT_EQ(ns->calls.mid(ns->calls.size() - 2), QStringList({ "seek 0", "resume" }));
    emit player.progress()->userChanged(20);
    EXPECT_EQ(ns->currentTime, 20);
    EXPECT_FALSE(player.canplay());
    ns->currentTime = 30;
    player.control().video()->checkProgress();
    EXPECT_EQ(player.progress()->value(), 30);
    // Times from a file that the bar cannot hold stand at its ends.
    ns->deliverMetadata(1e300);
    EXPECT_EQ(player.progress()->maximum(), 1000000000);
    ns->currentTime = qQNaN();
    player.control().video()->checkProgress();
    EXPECT_EQ(player.progress()->value(), 0);
}

TEST(VideoPlayer, RescalesThePicture100MsAfterASizeChange)
{
    Model::resetForTests();
    VideoPlayer player(
        "http://127.0.0.1/clip.mp4", [] { return std::make_unique<FakePlaybackStream>(); },
        nullptr);
    player.resize(400, 300);
    player.show();
    const QSize before = player.picture()->size();
    player.resize(640, 480);
    EXPECT_EQ(player.picture()->size(), before);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return player.picture()->geometry() == player.playercontainer()->rect(); }));
    EXPECT_EQ(player.control().video()->videoWidth(), player.playercontainer()->width());
    player.resize(300, 200);
    player.destroy(); // the scaling that falls due now does nothing
    // 150 ms outlasts the 100 ms delay, so the scaling has had its chance to run.
    testsupport::runEventLoop(150);
    EXPECT_NE(player.picture()->geometry(), player.playercontainer()->rect());
}

TEST(AudioPlayer, PlaysAtOnceAtTheVolumeOfItsBar)
{
    DrivenAudioPlayer driven;
    AudioPlayer& player = driven.player;
    QPointer<FakeSharedAudioSound>& sound = driven.fake;
    ASSERT_TRUE(sound);
    EXPECT_EQ(player.hslider2()->value(), 100);
    EXPECT_EQ(sound->calls.last(), "play 0 1");
    EXPECT_EQ(player.timeLabel()->text(), "00:00 / 00:00");
    player.hslider2()->setValue(40);
    emit player.hslider2()->sliderReleased();
    player.playButton()->click();
    player.playButton()->click();
    EXPECT_EQ(sound->calls.last(), "play 0 0.4");
    sound->length = 200000;
    sound->position = 65000;
    player.control().frame();
    EXPECT_EQ(player.timeLabel()->text(), "01:05 / 03:20");
    EXPECT_EQ(player.hslider1()->value(), 325);
    emit player.hslider1()->userChanged(500);
    EXPECT_EQ(sound->calls.last(), "play 100000 0.4");
}

TEST(VideoPlayer, ThePositionBarWaitsWhileTheUserHoldsIt)
{
    DrivenVideoPlayer driven;
    VideoPlayer& player = driven.player;
    QPointer<FakePlaybackStream>& ns = driven.fake;
    ASSERT_TRUE(ns);
    ns->deliverMetadata(60);
    ns->currentTime = 10;
    player.control().video()->checkProgress();
    ASSERT_EQ(player.progress()->value(), 10);
    player.progress()->setSliderDown(true); // the user holds the thumb
    ns->currentTime = 30;
    player.control().video()->checkProgress();
    EXPECT_EQ(player.progress()->value(), 10);
    player.progress()->setSliderDown(false);
    ns->currentTime = 31;
    player.control().video()->checkProgress();
    EXPECT_EQ(player.progress()->value(), 31);
}

TEST(AudioPlayer, EveryMoveOfTheVolumeBarChangesTheVolume)
{
    DrivenAudioPlayer driven;
    AudioPlayer& player = driven.player;
    QPointer<FakeSharedAudioSound>& sound = driven.fake;
    player.resize(600, 200);
    player.show();
    QSlider* bar = player.hslider2();
    const struct {
        const char* move;
        std::function<void()> make;
    } moves[] = {
        { "key", [&] { QTest::keyClick(bar, Qt::Key_PageDown); } },
        { "wheel",
            [&] {
                const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
                QWheelEvent wheel(at, bar->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(bar, &wheel);
            } },
        { "groove",
            [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2)); } },
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        const int before = bar->value();
        m.make();
        ASSERT_NE(bar->value(), before);
        EXPECT_DOUBLE_EQ(player.control().volume(), bar->value() / 100.0);
        EXPECT_EQ(sound->calls.last(), "volume " + QString::number(bar->value() / 100.0));
    }
    player.playButton()->click();
    player.playButton()->click();
    EXPECT_EQ(sound->calls.last(), "play 0 " + QString::number(bar->value() / 100.0));
}

TEST(AudioPlayer, TheTimeLabelStandsAtTheStartUntilTheFileOpens)
{
    Model::resetForTests();
    User::role = "3";
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    AudioPlayer player(QStringLiteral("http://127.0.0.1:%1/song.mp3").arg(silent.serverPort()));
    int frames = 0;
    QObject::connect(&player.control(), &SharedAudioControl::changed, [&] { ++frames; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return silent.hasPendingConnections(); }));
    // Over a second and a half of frames, nothing arrives.
    ASSERT_TRUE(testsupport::waitUntil([&] { return frames > 40; }, 10000));
    EXPECT_EQ(player.timeLabel()->text(), "00:00 / 00:00");
    EXPECT_EQ(player.hslider1()->value(), 0);
}
