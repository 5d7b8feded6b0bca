/*
 * Checks the records that tell a player what to play for participant tiles, their enlarged copies
 * and the shared screen. A participant, a tapped tile's record or a broadcast message goes in, and
 * a stream configuration with matching device records comes out, completed from the App and User
 * settings. Those settings are global, so the fixture resets them before and after a test.
 */
#include "classroom/TileRecords.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"

#include <gtest/gtest.h>

namespace {

class TileRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        App::rtmp = QStringLiteral("rtmp://127.0.0.1:1935/live");
        // Kept as text, so a chosen camera appears as "2" in the records, while the default index
        // is the number 0.
        App::cameraindex = QStringLiteral("2");
        App::resolution = QStringLiteral("320x240");
        // A record with this id counts as the local participant.
        User::id = QStringLiteral("me");
    }
    void TearDown() override { Model::resetForTests(); }
};

Record participant(const QString& id)
{
    return Record({ { "id", id }, { "username", "Ada" }, { "role", "1" } });
}

} // namespace

TEST_F(TileRecordsTest, ParticipantTilesPlayTheStreamNamedByTheVisitIdWithCaptionAndSound)
{
    const PlayerRecords remote = TileRecords::participant(participant("u7"));
    EXPECT_EQ(remote.config->fields(),
        (QJsonObject { { "rtmp", "rtmp://127.0.0.1:1935/live" }, { "streamname", "u7" },
            { "id", "u7" }, { "title", "Ada" }, { "volume", 100 }, { "toolbar", true } }));
    EXPECT_EQ(remote.video,
        (QJsonObject { { "video", false }, { "device_index", 0 }, { "device_name", "camera" },
            { "size", "320x240" }, { "fps", 24 }, { "bitrate", 1000 } }));
    EXPECT_EQ(remote.audio,
        (QJsonObject { { "audio", false }, { "device_index", 0 }, { "device_name", "mic" } }));

    // The local participant's own tile is silent and shows the chosen camera.
    const PlayerRecords own = TileRecords::participant(participant("me"));
    EXPECT_EQ(own.config->value("volume"), 0);
    EXPECT_EQ(own.video.value("device_index"), "2");
}

TEST_F(TileRecordsTest, CopiesAreMutedWithoutCaptionAndPlayTheOriginalStreamId)
{
    // What a tapped tile's Player reports: its record rewritten to the pull name.
    Record tapped({ { "rtmp", "rtmp://pull/live" }, { "streamname", "signed-u7?k=1" },
        { "streamid", "u7" }, { "id", "u7" }, { "title", "Ada" }, { "volume", 100 },
        { "toolbar", true }, { "action", "fullscreenvideo" } });
    // The server address comes from App again and not from the tapped record, while the signed
    // stream name is kept. The action is dropped, and title, volume and toolbar are overwritten.
    const PlayerRecords full = TileRecords::fullScreenCopy(tapped);
    EXPECT_EQ(full.config->fields(),
        (QJsonObject { { "rtmp", "rtmp://127.0.0.1:1935/live" }, { "streamname", "signed-u7?k=1" },
            { "streamid", "u7" }, { "id", "u7" }, { "title", "" }, { "volume", 0 },
            { "toolbar", false } }));
    // u7 is not the local id, so the full-screen copy has device 0. The pop-up below takes the
    // chosen camera and the size passed in, even for u7.
    EXPECT_EQ(full.video.value("device_index"), 0);
    EXPECT_EQ(full.video.value("size"), "320x240");

    const PlayerRecords popUp = TileRecords::popUpCopy(tapped, { 900, 480 });
    EXPECT_EQ(popUp.config->fields(), full.config->fields());
    EXPECT_EQ(popUp.video.value("size"), "900x480");
    EXPECT_EQ(popUp.video.value("device_index"), "2");

    // A record that never went through a Player: its stream name is the id.
    const PlayerRecords plain
        = TileRecords::fullScreenCopy(Record({ { "id", "me" }, { "streamname", "me" } }));
    // The record had no streamid, so it is filled in; the local id then selects camera "2".
    EXPECT_EQ(plain.config->text("streamid"), "me");
    EXPECT_EQ(plain.video.value("device_index"), "2");
}

TEST_F(TileRecordsTest, SharedScreenPlaysWithSoundAndNoCamera)
{
    // A numeric stream name becomes text. Although the id is the local one, the volume stays at
    // 100 and the device at 0, and the size is 960x720 rather than the configured 320x240.
    const PlayerRecords share = TileRecords::sharedScreen({ { "action", "broadcast" },
        { "streamname", 123456 }, { "id", "me" }, { "status", "on" } });
    EXPECT_EQ(share.config->fields(),
        (QJsonObject { { "rtmp", "rtmp://127.0.0.1:1935/live" }, { "streamname", "123456" },
            { "id", "me" }, { "title", "" }, { "volume", 100 }, { "toolbar", false } }));
    EXPECT_EQ(share.video,
        (QJsonObject { { "video", false }, { "device_index", 0 }, { "device_name", "camera" },
            { "size", "960x720" }, { "fps", 24 }, { "bitrate", 10000 } }));
}
