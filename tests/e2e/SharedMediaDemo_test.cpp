#include "components/File/FileBrowser.h"
#include "components/File/VideoPicture.h"
#include "components/File/VideoPlayer.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "net/SignallingConnection.h"
#include "platform/Alerts.h"
#include "platform/ViewNavigator.h"
#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"
#include "views/FileView.h"
#include "views/FileViewModel.h"
#include "views/MainView.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <iostream>

using testsupport::waitUntil;

// A class in the local room: the host lists the room's files, opens the room's video
// for everyone, and every client of the room, the host's own included, gets the
// broadcast and plays it in the shared-media pane. Saves a picture of the host's
// classroom while the video plays.
TEST(SharedMediaDemo, TheHostOpensAVideoForTheRoomAndItPlays)
{
    Model::resetForTests();
    LocalRoom room;
    ASSERT_TRUE(room.start());
    User::room = "demo";
    User::role = "5";
    User::username = "王老师";
    RoomWatcher student(room.wsPort(), "demo", "2001");
    ASSERT_TRUE(student.waitOpen());

    ViewNavigator navigator;
    navigator.resize(1280, 720);
    navigator.show();
    ViewNavigator::setInstance(&navigator);
    navigator.push<MainView>();
    ASSERT_TRUE(waitUntil([] { return App::im.get() && App::im.get()->isOpen(); }, 10000));
    auto* shell = qobject_cast<MainView*>(navigator.activeView());
    ASSERT_TRUE(shell);

    shell->selectTab(MainView::FileTab);
    FileView* files = shell->findChild<FileView*>();
    ASSERT_TRUE(files);
    // The room makes its media while it starts; the list is refreshed until they are there.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (files->model()->rowCount() == 4)
                return true;
            if (!files->loadingIndicator()->isVisibleTo(files))
                files->communication({ { "action", "refresh" } });
            return false;
        },
        60000));
    int video = -1;
    for (int row = 0; row < files->model()->rowCount(); ++row) {
        const RecordPtr record = SharedFileList::listdata().at(row);
        if (record->text("url").endsWith(".mp4"))
            video = row;
    }
    ASSERT_GE(video, 0);
    files->select(video);
    files->communication({ { "action", "open" } });
    ASSERT_TRUE(Alerts::last());
    Alerts::last()->answer(Alert::Button::Yes);

    // The student's client is told, as the host's is.
    ASSERT_TRUE(waitUntil([&] {
        for (const QJsonObject& message : student.received("broadcast"))
            if (message.value("type") == "showbrowser")
                return true;
        return false;
    }));
    auto* browser = shell->findChild<FileBrowser*>();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(waitUntil([&] { return browser->vp(); }));
    ASSERT_TRUE(waitUntil(
        [&] {
            return browser->vp() && !browser->vp()->picture()->picture().isNull()
                && browser->vp()->control().video()->stream()->time() > 1.5;
        },
        15000));
    testsupport::runEventLoop(200);

    const QPixmap picture = navigator.grab();
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/shared-media-demo.png");
    ASSERT_TRUE(picture.save(path));
    std::cout << "screenshot: " << path.toStdString() << std::endl;

    // The host closes the shared media on every client.
    files->communication({ { "action", "closeallfile" } });
    ASSERT_TRUE(waitUntil([&] { return !shell->isSharedMediaPaneVisible(); }));
    navigator.popAll();
    ViewNavigator::setInstance(nullptr);
    Model::resetForTests();
}
