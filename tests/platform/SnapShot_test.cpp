#include "platform/SnapShot.h"

#include "support/FakeProgram.h"
#include "support/Wait.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
const QString program = QStringLiteral("plugins/SnapShot/SnapShot.exe");
}

TEST(SnapShot, EventOnlyWithAPictureOnTheClipboardWhateverTheExitCode)
{
    FakeProgram fake;
    // The program leaves its picture while it runs, and exits once the test has put it there.
    fake.write(program, "while [ ! -e \"$(dirname \"$0\")/taken\" ]; do sleep 0.02; done; exit 3");
    SnapShot snapshot({ fake.installFolder(), "Debian GNU/Linux 12", true });
    ASSERT_TRUE(snapshot.process());
    EXPECT_EQ(snapshot.process()->startupInfo().executable, fake.installFolder() + "/" + program);
    EXPECT_TRUE(snapshot.bitmapData().isNull());
    QSignalSpy events(&snapshot, &SnapShot::snapshotComplete);
    QSignalSpy ended(snapshot.process(), &ProgramRun::ended);
    const QString taken = fake.installFolder() + "/plugins/SnapShot/taken";

    QGuiApplication::clipboard()->setText("before the snapshot");
    snapshot.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake.hasRun(program); }));
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    QFile marker(taken);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events.first().first().toString(), "snapshot_complete");
    EXPECT_EQ(fake.arguments(program), QStringList({ "action", "snapshot" }));
    EXPECT_EQ(snapshot.bitmapData().size(), picture.size());
    EXPECT_EQ(snapshot.bitmapData().pixelColor(0, 0), QColor(Qt::red));

    // The same process runs again; text on the clipboard yields nothing.
    QGuiApplication::clipboard()->setText("no picture");
    snapshot.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended.size() == 2; }));
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(snapshot.bitmapData().size(), picture.size()); // the last picture stays
}

// A picture on the clipboard is no snapshot of a program that crashed.
TEST(SnapShot, AFailedRunIsAFailureWhateverTheClipboardHolds)
{
    FakeProgram fake;
    fake.write(program, "kill -SEGV $$");
    SnapShot snapshot({ fake.installFolder(), "Debian GNU/Linux 12", true });
    QSignalSpy events(&snapshot, &SnapShot::snapshotComplete);
    QSignalSpy ended(snapshot.process(), &ProgramRun::ended);
    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    snapshot.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(ended.first().first().toBool());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(snapshot.bitmapData().isNull());
}

TEST(SnapShot, NothingWithoutChildProcessesOrAProgram)
{
    FakeProgram fake;
    fake.write(program);
    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    SnapShot unsupported({ fake.installFolder(), "Debian GNU/Linux 12", false });
    EXPECT_FALSE(unsupported.process());
    QSignalSpy unsupportedEvents(&unsupported, &SnapShot::snapshotComplete);
    unsupported.start();
    testsupport::runEventLoop(200);
    EXPECT_FALSE(fake.hasRun(program));
    EXPECT_TRUE(unsupportedEvents.isEmpty());
    EXPECT_TRUE(unsupported.bitmapData().isNull());

    QFile::remove(fake.installFolder() + "/" + program);
    SnapShot missing({ fake.installFolder(), "Debian GNU/Linux 12", true });
    QSignalSpy events(&missing, &SnapShot::snapshotComplete);
    QSignalSpy failed(missing.process(), &ProgramRun::failedToStart);
    missing.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }));
    testsupport::runEventLoop(50);
    EXPECT_TRUE(events.isEmpty());
}
