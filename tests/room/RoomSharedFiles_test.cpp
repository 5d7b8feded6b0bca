/*
 * Follows shared files from the room's list to a reader of them: the list is polled until the
 * media exist, a document's address is turned into a web page, part of the video is fetched by
 * range, and a player then plays and seeks it. The addresses found in the list feed all the later
 * steps, so the test stops early if one is missing. The model is reset at both ends because its
 * state is reached through static members and would otherwise carry over between tests.
 */
#include "classroom/SharedFileList.h"
#include "classroom/SharedFileRules.h"
#include "media/FLVPlayer.h"
#include "model/App.h"
#include "model/Model.h"
#include "support/LocalRoom.h"
#include "support/Wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using testsupport::waitUntil;

// The local room's shared files, as the client's file list and players read them.
TEST(RoomSharedFiles, ListsAndServesTheMediaAndTheDocumentItMakes)
{
    Model::resetForTests();
    LocalRoom room;
    ASSERT_TRUE(room.start());
    ASSERT_TRUE(App::documenturl->startsWith(room.httpBase()));

    // FFmpeg makes the media while the room runs; the list grows to four.
    SharedFileList files;
    files.getdata();
    // Each poll either finds four records or asks again. The isLoading() check keeps a new request
    // from starting while one is still running, and the long limit leaves time for the media to be
    // encoded.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (SharedFileList::listdata().size() == 4)
                return true;
            if (!files.isLoading())
                files.getdata(true);
            return false;
        },
        60000));
    QString video;
    QString document;
    for (const RecordPtr& record : SharedFileList::listdata().items()) {
        EXPECT_FALSE(SharedFileRules::dateText(record->fields()).isEmpty());
        const QString url = *SharedFileRules::address(record->fields());
        if (url.endsWith(".mp4"))
            video = url;
        // A document's address is rewritten to the page that shows it, whereas the video's address
        // is used as listed.
        if (url.endsWith(".pdf"))
            document = SharedFileRules::rewrite(url, "and");
    }
    // Asserted rather than expected, because the requests and the player below need both
    // addresses. An empty document address fails the next check.
    ASSERT_FALSE(video.isEmpty());
    ASSERT_TRUE(document.endsWith("/index.html"));

    QNetworkAccessManager network;
    QNetworkReply* page = network.get(QNetworkRequest(QUrl(document)));
    ASSERT_TRUE(waitUntil([&] { return page->isFinished(); }));
    EXPECT_TRUE(page->readAll().contains("<html"));
    // A reply is the caller's to delete; the deferred form waits until control is back in the
    // event loop.
    page->deleteLater();

    // A range request gets its part of the file, as a seek asks for it.
    QNetworkRequest ranged { QUrl(video) };
    // Both ends of a byte range are included, so 100-199 is 100 bytes. Status 206 shows that a
    // part was served; a server that ignored the header would answer 200 with the whole file.
    ranged.setRawHeader("Range", "bytes=100-199");
    QNetworkReply* part = network.get(ranged);
    ASSERT_TRUE(waitUntil([&] { return part->isFinished(); }));
    EXPECT_EQ(part->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
    EXPECT_EQ(part->readAll().size(), 100);
    part->deleteLater();

    FLVPlayer player(640, 480, 3);
    bool metadata = false;
    // Connected before play() so that the event cannot be missed. The flag stays set once the
    // metadata has come, whatever is dispatched later.
    QObject::connect(&player, &FLVPlayer::dispatched,
        [&](const QString& type) { metadata = metadata || type == "onMetaData"; });
    player.play(video);
    ASSERT_TRUE(waitUntil([&] { return metadata; }, 15000));
    EXPECT_NEAR(player.duration(), 30, 0.5);
    player.seek(25);
    // A time above 25.2 shows that playback ran on after the seek to 25 instead of stopping there,
    // and the picture check shows that a frame was decoded.
    ASSERT_TRUE(
        waitUntil([&] { return !player.picture().isNull() && player.stream()->time() > 25.2; }));
    EXPECT_EQ(player.picture().size(), QSize(640, 480));
    Model::resetForTests();
}
