/*
 * Checks two pieces used at start: reading the server address from an XML file and choosing the
 * splash picture.
 */
#include "app/Vantorix.h"

#include "components/SplashScreen/index.h"
#include "model/App.h"
#include "model/Model.h"
#include "util/FileOperate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ConfigXml, AnIpElementMovesTheServerAndAnEmptyOneChangesNothing)
{
    Model::resetForTests();
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.xml");
    // Copied before any file is read, since a valid address also rewrites App::imurl.
    const QString imurl = App::imurl;

    FileOperate::createfile(path, "<?xml version=\"1.0\"?><root><ip></ip></root>");
    Vantorix::readConfig(path);
    EXPECT_EQ(App::ip.get(), "127.0.0.1");

    // XML that breaks off inside the element counts as no address, as does the missing file below.
    FileOperate::createfile(path, "<root><ip>broken");
    Vantorix::readConfig(path);
    EXPECT_EQ(App::ip.get(), "127.0.0.1");

    Vantorix::readConfig(dir.filePath("missing.xml"));
    EXPECT_EQ(App::ip.get(), "127.0.0.1");

    // Unrelated elements are skipped and the blanks around the address are trimmed.
    FileOperate::createfile(path, "<root><other/><ip> 10.1.2.3 </ip></root>");
    Vantorix::readConfig(path);
    EXPECT_EQ(App::ip.get(), "10.1.2.3");
    EXPECT_EQ(App::imurl.get(), QString(imurl).replace("127.0.0.1", "10.1.2.3"));
    // The moved address is shared state, so it is reset before other tests run.
    Model::resetForTests();
}

TEST(SplashScreen, OnlyIosGetsTheIosPicture)
{
    using SplashScreen::index;
    EXPECT_EQ(index::choose("IOS 17"), index::Source::iosImage);
    EXPECT_EQ(index::choose("AND 14"), index::Source::bg);
    // The match is case-sensitive: "IOS 17" selects the iOS picture, "ios" does not.
    EXPECT_EQ(index::choose("ios"), index::Source::bg);
    EXPECT_EQ(index::choose(index::runtimeVersion()), index::Source::bg);
    const QPixmap picture = index::picture(index::Source::bg, QSize(64, 48));
    EXPECT_EQ(picture.size(), QSize(64, 48));
    EXPECT_NE(picture.toImage(), index::picture(index::Source::iosImage, QSize(64, 48)).toImage());
}

} // namespace
